// Albums, names and pictures from someone else: what the pre-build checks stop,
// what a received album document falls back to, and what a file name can do
// to the written pages.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include "../platform/bombs.h"
#include "app/app.h"
#include "builder/driver.h"
#include "builder/outputlist.h"
#include "buildfixture.h"
#include "framework/dialogs.h"
#include "ftp/wizsocketutils.h"
#include "mainwindow/main.h"
#include "mainwindow/progresswin.h"
#include "platform/picture.h"
#include "settings/albumdocument.h"
#include "settings/vars.h"

using HostileTest = BuildTest;

namespace {

const QString kPrivateKey = QStringLiteral("-----BEGIN OPENSSH PRIVATE KEY-----\nsecret\n");

} // namespace

// A received album document, read and built as it stands. Its output folder is
// a "home" folder holding a dot file and a key; nothing there may change but
// the files an album writes, and no private file may be copied or listed for
// upload.
TEST_F(HostileTest, CraftedAlbumDocumentsStopOrFallBack)
{
    struct Case {
        const char* title;
        QString elements;            // settings elements of the document
        QString notice;              // start of the reader's notice ("" none)
        QString buildMessage;        // start of the build's message ("" none)
        builder::BuildEnd end;
        QString indexPage;           // written index page ("" none)
    };
    // The fixture's folder lives as long as the test; each case empties "home".
    const QString home = tempPath(QStringLiteral("home"));
    const QString ssh = home + QStringLiteral("/.ssh");
    const QString notes = home + QStringLiteral("/notes.txt");
    const QString key = ssh + QStringLiteral("/id_rsa");
    const Case cases[] = {
        {"dotted index name", QStringLiteral("<FileIndexName>.bashrc</FileIndexName>"),
         QStringLiteral("The album's index page name can not be used"), {}, builder::BuildEnd::Completed,
         QStringLiteral("index.html")},
        {"index name leaving the folder", QStringLiteral("<FileIndexName>../../x</FileIndexName>"),
         QStringLiteral("The album's index page name can not be used"), {}, builder::BuildEnd::Completed,
         QStringLiteral("index.html")},
        {"empty suffix", QStringLiteral("<FileIndexName>.bashrc</FileIndexName><filesuffix></filesuffix>"),
         QStringLiteral("The album's index page name can not be used"), {}, builder::BuildEnd::Completed,
         QStringLiteral("index.html")},
        {"suffix with a folder", QStringLiteral("<filesuffix>/../../y.html</filesuffix>"),
         QStringLiteral("The album's page suffix is not one of"), {}, builder::BuildEnd::Completed,
         QStringLiteral("index.html")},
        {"suffix in capitals", QStringLiteral("<filesuffix>.HTM</filesuffix>"), {}, {},
         builder::BuildEnd::Completed, QStringLiteral("index.htm")},
        {"control characters in the title",
         QStringLiteral("<titlefield>a\x01\x1b[31m\nrm -rf ~\n</titlefield>"), {}, {}, builder::BuildEnd::Completed,
         QStringLiteral("index.html")},
        {"slide-show button naming a text file",
         QStringLiteral("<SSPath>") + colon(notes) + QStringLiteral("</SSPath><SSIcon>1</SSIcon>"), {},
         QStringLiteral("The file \"") + notes + QStringLiteral("\" is not a JPEG, PNG or GIF picture"),
         builder::BuildEnd::Completed, QStringLiteral("index.html")},
        {"custom arrows naming a key file",
         QStringLiteral("<customleftArrow>") + colon(key) + QStringLiteral("</customleftArrow><customupArrow>")
             + colon(key) + QStringLiteral("</customupArrow><customrightArrow>") + colon(key)
             + QStringLiteral("</customrightArrow><arrowPop>11</arrowPop>"),
         {}, QStringLiteral("The file \"") + key + QStringLiteral("\" is not a JPEG, PNG or GIF picture"),
         builder::BuildEnd::Completed, QStringLiteral("index.html")},
        {"background and home button naming a key file",
         QStringLiteral("<BGIMagePath>") + colon(key) + QStringLiteral("</BGIMagePath><ShowHome>true</ShowHome>")
             + QStringLiteral("<ShowHomePath>") + colon(key) + QStringLiteral("</ShowHomePath><ShowHomeIcon>1</ShowHomeIcon>"),
         {}, QStringLiteral("The file \"") + key + QStringLiteral("\" is not a JPEG, PNG or GIF picture"),
         builder::BuildEnd::Completed, QStringLiteral("index.html")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        QDir(home).removeRecursively();
        QDir().mkpath(ssh);
        writeFile(home + QStringLiteral("/.bashrc"), "alias ls='ls --color'\n");
        writeFile(notes, "my notes\n");
        writeFile(key, kPrivateKey.toUtf8());
        const QStringList before = filesUnder(home);

        Vars::ArraysRedim();
        addImages(QStringList{QStringLiteral("a.jpg")});
        const QString document = QStringLiteral("<Img0_Name>a.jpg</Img0_Name> <Img0_Desc></Img0_Desc> ")
            + QStringLiteral("<Img0_Options></Img0_Options> <Img0_Path>") + albumModel.paths[0]
            + QStringLiteral("</Img0_Path> <Img0_Rotation>0</Img0_Rotation> <Img0_sDesc></Img0_sDesc> \r\r\r")
            + QStringLiteral("<outField>") + colon(home) + QStringLiteral("</outField>\r") + c.elements + QStringLiteral("\r");
        const QString file = tempPath(QStringLiteral("received.alf"));
        writeFile(file, document.toUtf8());
        // A fresh program: factory settings, the built-in arrows held.
        const QImage arrow = vars.upcanvas;
        resetPellivoState();
        albumModel.FileIndexName = QStringLiteral("index");
        vars.upcanvas = vars.rightcanvas = vars.leftcanvas = arrow;
        WizSocketUtils.FTPmyList.clear();
        albumdoc::PrefsLoadAllXML1(FolderItem(file));
        const QStringList notices = fw::Dialogs::get().messages();
        if (c.notice.isEmpty())
            EXPECT_TRUE(notices.isEmpty()) << notices.join(QLatin1Char('|')).toStdString();
        else
            EXPECT_TRUE(notices.value(0).startsWith(c.notice)) << notices.value(0).toStdString();
        fw::Dialogs::get().reset();

        // The home folder holds the user's files and no album: the build
        // names them before it writes anything; here the user goes on.
        fw::Dialogs::get().queue(QStringLiteral("Replace"));
        EXPECT_EQ(builder::CreatePageRegular(), c.end);
        bool asked = false;
        for (const fw::Asked& a : fw::Dialogs::get().asked())
            asked = asked || (a.kind == QLatin1String("confirm") && a.list.contains(QStringLiteral("notes.txt")));
        EXPECT_TRUE(asked);
        const QStringList messages = fw::Dialogs::get().messages();
        if (c.buildMessage.isEmpty())
            EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
        else
            EXPECT_TRUE(messages.value(0).startsWith(c.buildMessage)) << messages.value(0).toStdString();

        // The private files are as they were, and only album files were added.
        EXPECT_EQ(readFile(home + QStringLiteral("/.bashrc")), QByteArray("alias ls='ls --color'\n"));
        EXPECT_EQ(readFile(key), kPrivateKey.toUtf8());
        for (const QString& f : filesUnder(home)) {
            if (before.contains(f))
                continue;
            // The build's own list of the files it wrote is the one hidden file.
            const bool list = f == builder::outputlist::fileName();
            const bool albumFile = f.startsWith(QLatin1String("images/")) || f.startsWith(QLatin1String("thumbnails/"))
                || f.endsWith(QLatin1String(".html")) || f.endsWith(QLatin1String(".htm"))
                || f.endsWith(QLatin1String(".jpg")) || list;
            EXPECT_TRUE(albumFile) << f.toStdString();
            EXPECT_TRUE(!f.startsWith(QLatin1Char('.')) || list) << f.toStdString();
            EXPECT_NE(readFile(home + QLatin1Char('/') + f), kPrivateKey.toUtf8()) << f.toStdString();
        }
        EXPECT_TRUE(QFile::exists(home + QLatin1Char('/') + c.indexPage));
        EXPECT_FALSE(QFile::exists(tempPath() + QStringLiteral("/x.html")));
        for (const FolderItem& item : WizSocketUtils.FTPmyList) {
            const QString f = item.path();
            EXPECT_FALSE(f.contains(QLatin1String("id_rsa")) || f.contains(QLatin1String("notes.txt"))
                         || f.contains(QLatin1String(".bashrc")))
                << f.toStdString();
        }
        for (const QString& page : QDir(home).entryList({QStringLiteral("*.html")}))
            EXPECT_FALSE(readFile(home + QLatin1Char('/') + page).contains("id_rsa")) << page.toStdString();
    }
}

// Names the build would write under are checked before anything is written;
// a name equal to a page the album writes itself stops like a duplicate.
TEST_F(HostileTest, NameStopsBeforeAnythingIsWritten)
{
    struct Case {
        const char* title;
        QStringList names;
        QString indexName = QStringLiteral("index");
        QString suffix = QStringLiteral(".html");
        int layout = 0;           // 0 regular, 1 horizontal, 2 vertical frames
        QString rowsPerPage;      // page spanning ("" none)
        bool slideShow = true;
        int stoppedAt = -1;       // image selected by the stop, -1 none
        QString message;          // "" for a completed build
    };
    const QString cr = QStringLiteral("\r");
    const auto gives = [&](const char* name, int i, const char* page) {
        return QStringLiteral("The name \"") + QLatin1String(name) + QStringLiteral("\" of image ") + QString::number(i)
            + QStringLiteral(" gives the page \"") + QLatin1String(page) + QStringLiteral("\", which the album writes itself")
            + cr + QStringLiteral("Please rename the image");
    };
    const Case cases[] = {
        {"dotted index name", {"a.jpg"}, ".bashrc", ".html", 0, {}, true, -1,
         "The index page name \".bashrc\" can not be used as a file name\rPlease choose another name for the index pages"},
        {"index name with a folder", {"a.jpg"}, "../index", ".html", 0, {}, true, -1,
         "The index page name \"../index\" can not be used as a file name\rPlease choose another name for the index pages"},
        {"index name with a line end", {"a.jpg"}, "in\ndex", ".html", 0, {}, true, -1,
         "The index page name \"in\ndex\" can not be used as a file name\rPlease choose another name for the index pages"},
        {"empty suffix", {"a.jpg"}, "index", "", 0, {}, true, -1,
         "The page suffix \"\" is not one of .html, .htm, .asp, .php or .shtml\rPlease choose a page suffix"},
        {"suffix outside the list", {"a.jpg"}, "index", ".sh", 0, {}, true, -1,
         "The page suffix \".sh\" is not one of .html, .htm, .asp, .php or .shtml\rPlease choose a page suffix"},
        {"hidden image name", {"a.jpg", ".hidden.jpg"}, "index", ".html", 0, {}, true, 1,
         "The name \".hidden.jpg\" of image 2 can not be used as a file name\rPlease rename the image"},
        {"control character in an image name", {"a\x1b.jpg"}, "index", ".html", 0, {}, true, 0,
         "The name \"a\x1b.jpg\" of image 1 can not be used as a file name\rPlease rename the image"},
        {"image named like the index page", {"a.jpg", "index"}, "index", ".html", 0, {}, true, 1,
         gives("index", 2, "index.html")},
        {"image named like the second index page", {"a.jpg", "b.jpg", "index1"}, "index", ".html", 0, "1", true, 2,
         gives("index1", 3, "index1.html")},
        {"no second index page, no clash", {"a.jpg", "b.jpg", "index1"}, "index", ".html", 0, {}, true, -1, {}},
        {"image named like the slide show", {"slideshow"}, "index", ".html", 0, {}, true, 0,
         gives("slideshow", 1, "slideshow.html")},
        {"no slide show, no clash", {"slideshow"}, "index", ".html", 0, {}, false, -1, {}},
        {"vertical frames: the thumbnail page", {"a.jpg", "index1"}, "index", ".html", 2, {}, true, 1,
         gives("index1", 2, "index1.html")},
        {"horizontal frames: the frameset", {"a.jpg", "index"}, "index", ".html", 1, {}, true, 1,
         gives("index", 2, "index.html")},
        {"another index name", {"index"}, "start", ".htm", 0, {}, true, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        resetPellivoState();
        SetUp();
        addImages(c.names);
        Main& m = Main::instance();
        albumModel.FileIndexName = c.indexName;
        albumModel.FileMaxIndex = c.rowsPerPage;
        vars.RowPop = 1;
        vars.filesuffix = c.suffix;
        vars.SSShow = c.slideShow;
        vars.RadioBasic = c.layout == 0;
        vars.RadioHorz = c.layout == 1;
        vars.RadioVert = c.layout == 2;
        albumModel.lb = 0;
        const builder::BuildEnd end = builder::CreatePageRegular();
        if (c.message.isEmpty()) {
            EXPECT_EQ(end, builder::BuildEnd::Completed);
            EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty());
            continue;
        }
        EXPECT_EQ(end, builder::BuildEnd::Stopped);
        EXPECT_EQ(fw::Dialogs::get().messages(), QStringList{c.message});
        if (c.stoppedAt >= 0)
            EXPECT_EQ(albumModel.lb, c.stoppedAt);
        EXPECT_FALSE(ProgressWin::exists());
        EXPECT_TRUE(QDir(out).isEmpty());
    }
}

TEST_F(HostileTest, UnusableTemplateStopsBeforeAnythingIsWritten)
{
    // The template's name and text (none: no file). Each is written after
    // the fixture has made its new folder for the case.
    const std::pair<const char*, const char*> templates[] = {
        {"gone_template.html", nullptr},
        {"plain_template.html", "<p>no markers here</p>"},
        // Only the title marker: every page would carry the whole album inside <title>.
        {"title_template.html",
         "<html><head><title><!--PellivoTitle --></title></head><body>only title</body></html>"},
    };
    for (const auto& [name, text] : templates) {
        SCOPED_TRACE(name);
        resetPellivoState();
        SetUp();
        const QString path = tempPath(QLatin1String(name));
        if (text)
            writeFile(path, text);
        addImages(2);
        vars.BasicBox = false;
        vars.CustomBox = true;
        vars.CustomPathField = colon(path);
        albumModel.ModifiedMBS = false;
        EXPECT_EQ(builder::CreatePageRegular(), builder::BuildEnd::Stopped);
        const QStringList messages = fw::Dialogs::get().messages();
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Make sure that the following comments are in your custom template")));
        EXPECT_FALSE(ProgressWin::exists());
        EXPECT_TRUE(QDir(out).isEmpty());
        // The album is back on the built-in template (a change to save), so
        // the next Create builds instead of stopping again.
        EXPECT_TRUE(vars.BasicBox);
        EXPECT_FALSE(vars.CustomBox);
        EXPECT_EQ(vars.CustomPathField, QString());
        EXPECT_TRUE(albumModel.ModifiedMBS);
        fw::Dialogs::get().reset();
        EXPECT_EQ(builder::CreatePageRegular(), builder::BuildEnd::Completed);
        EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty());
        EXPECT_TRUE(page(QStringLiteral("index.html")).startsWith(QStringLiteral("<!DOCTYPE HTML")));
    }
}

namespace {

// Every element name and every element/attribute pair of a page, as a tag
// scanner sees them.
QSet<QString> markup(const QString& text)
{
    static const QRegularExpression tag(QStringLiteral("<\\s*(/?[A-Za-z][A-Za-z0-9]*)([^>]*)>"));
    static const QRegularExpression attribute(
        QStringLiteral("([A-Za-z_:][-A-Za-z0-9_:.]*)\\s*(=\\s*(\"[^\"]*\"|'[^']*'|[^\\s\"'>]+))?"));
    QSet<QString> found;
    for (auto t = tag.globalMatch(text); t.hasNext();) {
        const QRegularExpressionMatch m = t.next();
        const QString element = m.captured(1).toLower();
        found << element;
        for (auto a = attribute.globalMatch(m.captured(2)); a.hasNext();)
            found << element + QLatin1Char('@') + a.next().captured(1).toLower();
    }
    return found;
}

} // namespace

// Names that hold markup are text: the pages built from them have exactly the
// elements and attributes the same album with plain names has.
TEST_F(HostileTest, FileNamesPutNoMarkupIntoPages)
{
    const auto build = [&](const QStringList& names, const QString& pictureName) {
        resetPellivoState();
        SetUp();
        addImages(names);
        Main& m = Main::instance();
        for (int i = 0; i < names.size(); ++i) {
            albumModel.options[i] = QStringLiteral("N");
            albumModel.desc[i] = m.InOption(FolderItem(GetFolderItemModule::GetFolderItemFromAbsolutePath(albumModel.paths[i])), i);
            albumModel.sdesc[i] = albumModel.desc[i];
        }
        const QString pic = sources + QLatin1Char('/') + pictureName;
        QImage image(20, 20, QImage::Format_RGB32);
        image.fill(Qt::red);
        EXPECT_TRUE(image.save(pic, "PNG"));
        vars.SSIcon = 1;
        vars.SSPath = colon(pic);
        vars.ShowHome = true;
        vars.ShowHomeIcon = 1;
        vars.ShowHomePath = colon(pic);
        vars.BGIMagePath = colon(pic);
        vars.arrowPop = 11;
        vars.CustomUpArrow = albumModel.CustomLeftArrow = albumModel.CustomRightArrow = colon(pic);
        albumModel.FileMaxIndex.clear();
        EXPECT_EQ(builder::CreatePageRegular(), builder::BuildEnd::Completed);
        EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty()) << fw::Dialogs::get().messages().join('|').toStdString();
        QSet<QString> all;
        QStringList pages = QDir(out).entryList({QStringLiteral("*.html")}, QDir::Files);
        EXPECT_EQ(pages.size(), names.size() + 1);
        for (const QString& p : pages)
            all |= markup(page(p));
        return all;
    };
    const QSet<QString> plain = build({QStringLiteral("a.jpg"), QStringLiteral("b.jpg"), QStringLiteral("c.jpg")},
                                      QStringLiteral("button.png"));
    const QSet<QString> hostile = build({QStringLiteral("<img src=x onerror=alert(1)>.jpg"),
                                         QStringLiteral("x\" onerror=\"alert(1).jpg"),
                                         QStringLiteral("it's <script>alert(1)<.jpg")},
                                        QStringLiteral("x\" onerror=\"alert(1).png"));
    EXPECT_FALSE(plain.isEmpty());
    EXPECT_EQ(hostile, plain) << "added: " << QStringList((hostile - plain).values()).join(' ').toStdString()
                              << " missing: " << QStringList((plain - hostile).values()).join(' ').toStdString();
    EXPECT_FALSE(hostile.contains(QStringLiteral("img@onerror")));
}

// A picture declaring more pixels than the bound gets its message; the rest
// of the album is built.
TEST_F(HostileTest, PictureOverThePixelBoundIsNamedAndTheRestIsBuilt)
{
    addImages({QStringLiteral("a.jpg"), QStringLiteral("b.jpg"), QStringLiteral("c.jpg")});
    const QString bomb = GetFolderItemModule::GetFolderItemFromAbsolutePath(albumModel.paths[1]).path();
    writeFile(bomb, bombs::progressiveJpeg(16000, 16000));
    EXPECT_EQ(builder::CreatePageRegular(), builder::BuildEnd::Completed);
    EXPECT_EQ(fw::Dialogs::get().messages(),
              (QStringList{QStringLiteral("The picture b.jpg has 16000 x 16000 pixels, more than an album takes (50 megapixels)."),
                           QStringLiteral("1 of 3 images could not be made completely. The album is not finished.")}));
    for (const char* f : {"ajpg.html", "cjpg.html", "images/a.jpg", "images/c.jpg", "thumbnails/c.jpg", "index.html"})
        EXPECT_TRUE(QFile::exists(out + QLatin1Char('/') + QLatin1String(f))) << f;
    EXPECT_FALSE(QFile::exists(out + QStringLiteral("/images/b.jpg")));
}
