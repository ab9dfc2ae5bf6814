// The image page: its text, the movie code, and the per-image step that
// writes the image, thumbnail and page of one album entry.
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QProgressBar>
#include <QRegularExpression>

#include "framework/dialogs.h"
#include "ftp/wizsocketutils.h"
#include "pages/imagepage.h"
#include "pages/movieembed.h"
#include "platform/picture.h"
#include "settings/albummodel.h"
#include "settings/appstate.h"
#include "settings/vars.h"
#include "support/fixture.h"
#include "support/recordingview.h"

namespace {

const QString CR = QStringLiteral("\r");

QImage pattern(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.fillRect(0, 0, w, h, Qt::white);
    p.fillRect(0, 0, w / 2, h / 2, Qt::darkGreen);
    return img;
}

QString readText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

bool makeMovie(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("ffmpeg"), {"-y", "-loglevel", "error", "-f", "lavfi", "-i",
                                       "testsrc=size=320x240:rate=25:duration=1", "-pix_fmt", "yuv420p", path});
    return p.waitForFinished(60000) && p.exitCode() == 0;
}

QSize imageSize(const QString& path)
{
    return picture::read(path).size();
}

class ImagePageTest : public PellivoTest {
protected:
    void SetUp() override
    {
        PellivoTest::SetUp();
        out = tempPath(QStringLiteral("out"));
        src = tempPath(QStringLiteral("src"));
        for (const char* sub : {"images", "thumbnails"})
            QDir().mkpath(out + QLatin1Char('/') + QLatin1String(sub));
        QDir().mkpath(src);
        AlbumModel& m = albumModel;
        albumModel.OutField = (Vars::GetFullPath(FolderItem(out)));
        m.FileIndexName = QStringLiteral("index");
        Vars::ArraysRedim();
        // Recognisable template pieces around every part of the page.
        m.body1 = "[1]";
        m.Body7 = "[7]";
        m.body2 = "[2]";
        m.body3 = "[3]";
        m.body4 = "[4]";
        m.body5 = "[5]";
        m.body6 = "[6]";
        m.headHTML = "[head]";
        m.BodyField = "<body>";
        m.DescriptionsFound = true;
        fw::Dialogs::get().reset();
    }

    void add(const QString& name, const QString& file, const QString& rotation = "0", const QString& desc = {})
    {
        AlbumModel& m = albumModel;
        m.contents << name;
        m.desc << desc;
        m.sdesc << QString();
        m.paths << Vars::GetFullPath(FolderItem(file));
        m.options << QString();
        vars.rotation << rotation;
    }

    QString jpeg(const QString& name, int w, int h)
    {
        const QString path = src + QLatin1Char('/') + name;
        EXPECT_TRUE(picture::writeJpeg(pattern(w, h), path, 90));
        return path;
    }

    QStringList uploads() const
    {
        QStringList names;
        for (const FolderItem& f : WizSocketUtils.FTPmyList)
            names << QDir(out).relativeFilePath(f.path());
        return names;
    }

    QString out, src;
};

} // namespace

TEST_F(ImagePageTest, PageTextPutsEveryPieceInItsPlace)
{
    AlbumModel& m = albumModel;
    add("IMG_1.jpg", "/nowhere/IMG_1.jpg");
    add("IMG_2.jpg", "/nowhere/IMG_2.jpg");
    m.navHeader = "[nav]";
    m.navFooter = "[foot-nav]";
    m.CellExtras1 = " valign=\"top\"";
    vars.titleField = "My Album";
    vars.HeaderField = "Top\rline";
    vars.FooterField = "Bottom";
    vars.CellPad = "6";
    vars.CellSpace = "none";
    vars.ImgBdrPop = 2;
    vars.tempWi = 600;
    vars.tempHe = 450;
    vars.preprocessingText = "[gate]";
    const QString expected =
        "[gate][1]My Album Picture 2 of 2[7][head][2]<body>" + CR + "[3]"
        + "<p align=\"Center\">Top<BR>line</p>" + CR + "[nav][4]" + CR
        + "        <table align=\"center\" border=\"0\" cellpadding=\"6\">" + CR + "        <tr>" + CR
        + "           <td valign=\"top\">" + CR + "<div align=\"Center\"> "
        + "         <img src=\"images/IMG_2.jpg\" border=\"2\" height=\"450\" width=\"600\" alt=\"IMG_2.jpg\"> " + CR
        + "</div></td>" + CR + "        </tr>" + CR + "        <tr>" + CR + "        <td valign=\"top\">"
        + "<p align=\"Center\">A sunny<BR>day</p></td>" + CR + "        </tr>" + CR + "        </table>[5]"
        + "<p align=\"Center\">Bottom</p>" + CR + "[foot-nav]" + CR + "[6]";
    EXPECT_EQ(imagePageText(1, "IMG_2.jpg", "A sunny<BR>day", FolderItem("/nowhere/IMG_2.jpg"), FolderItem(out)),
              expected);
    // Pages with visitor comments stay behind the password gate.
    vars.UserComments = true;
    EXPECT_TRUE(imagePageText(1, "IMG_2.jpg", "", FolderItem("/nowhere/IMG_2.jpg"), FolderItem(out))
                    .startsWith("[gate][1]"));
}

TEST_F(ImagePageTest, TitleTableSpacingHeadAndDescriptionRules)
{
    for (int i = 1; i <= 8; ++i)
        add(QStringLiteral("IMG_%1.jpg").arg(i), "/nowhere/x.jpg");
    vars.titleField = "My Album";
    const FolderItem source("/nowhere/x.jpg");
    auto text = [&](const QString& desc = "d") {
        return imagePageText(2, "IMG_1.jpg", desc, source, FolderItem(out));
    };
    EXPECT_TRUE(text().contains("[1]My Album Picture 3 of 8[7]"));
    vars.TitleImgBox = true;
    EXPECT_TRUE(text().contains("[1]My AlbumIMG_1.jpg[7]"));

    vars.CellPad = "none";
    vars.CellSpace = "0";
    EXPECT_TRUE(text().contains("<table align=\"center\" border=\"0\">" + CR));
    vars.CellSpace = "4";
    EXPECT_TRUE(text().contains("<table align=\"center\" border=\"0\" cellspacing=\"4\">" + CR));

    // Head block on index pages only: the protection script still follows the title.
    vars.metaOnly = true;
    vars.JSProtect = true;
    const QString page = text();
    EXPECT_FALSE(page.contains("[head]"));
    EXPECT_TRUE(page.indexOf("[7]<") == page.indexOf("[7]")) << page.toStdString();
    EXPECT_TRUE(page.contains("This function is disabled!"));

    // No description row for an empty text, index-only descriptions, or an album without any.
    EXPECT_TRUE(text().contains("<p align=\"Center\">d</p>"));
    EXPECT_FALSE(text("").contains("<p align=\"Center\"></p>"));
    vars.DescShowPop = 2;
    EXPECT_FALSE(text().contains("<p align=\"Center\">d</p>"));
    vars.DescShowPop = 1;
    albumModel.DescriptionsFound = false;
    EXPECT_FALSE(text().contains("<p align=\"Center\">d</p>"));
    // Empty header and footer leave no lines; the bars stand even when empty.
    EXPECT_TRUE(text().contains("[3]" + QStringLiteral("[4]") + CR));
    EXPECT_TRUE(text().endsWith("</table>[5]" + CR + "[6]"));
}

TEST_F(ImagePageTest, ProtectionMessageLosesQuotesAndBreaksAndKeepsThemLost)
{
    add("a.jpg", "/nowhere/a.jpg");
    vars.JSProtect = true;
    vars.JSRightClickMsg = QStringLiteral("Don't \"copy\"\r\nthis") + QChar(3);
    const QString page = imagePageText(0, "a.jpg", "", FolderItem("/nowhere/a.jpg"), FolderItem(out));
    EXPECT_EQ(vars.JSRightClickMsg, QStringLiteral("Dont copythis"));
    EXPECT_TRUE(page.contains("Dont copythis"));
}

TEST_F(ImagePageTest, OutsideNamesCannotBreakTheImageTag)
{
    add("a\"><script>.jpg", "/nowhere/a.jpg");
    vars.TitleImgBox = true;
    const QString page =
        imagePageText(0, "a\"><script>.jpg", "", FolderItem("/nowhere/a.jpg"), FolderItem(out));
    EXPECT_FALSE(page.contains("<script>"));
    EXPECT_TRUE(page.contains("src=\"images/a&quot;&gt;&lt;script&gt;.jpg\""));
    add("50% #1?.jpg", "/nowhere/b.jpg");
    EXPECT_TRUE(imagePageText(1, "50% #1?.jpg", "", FolderItem("/nowhere/b.jpg"), FolderItem(out))
                    .contains("src=\"images/50%25 %231%3F.jpg\""));
}

TEST_F(ImagePageTest, MovieCodeInItsThreeForms)
{
    const QString movie = src + "/clip.mov";
    ASSERT_TRUE(makeMovie(movie));
    const FolderItem file(movie);
    vars.QTMovieType = 0;
    EXPECT_EQ(CreateIndMovieHTML(file, "clip.mov", FolderItem()),
              " <OBJECT CLASSID=\"clsid:02BF25D5-8C17-4B23-BC80-D3488ABDDC6B\"" + CR
                  + "WIDTH=\"350\" HEIGHT=\"270\" CODEBASE=\"https://www.apple.com/qtactivex/qtplugin.cab\">" + CR
                  + " <PARAM name=\"SRC\" VALUE=\"images/clip.mov\">" + CR
                  + " <PARAM name=\"AUTOPLAY\" VALUE=\"true\">" + CR
                  + " <PARAM name=\"CONTROLLER\" VALUE=\"true\">" + CR
                  + " <EMBED SRC=\"images/clip.mov\" WIDTH=\"350\" HEIGHT=\"270\"AUTOPLAY=\"true\" "
                    "CONTROLLER=\"true\" PLUGINSPAGE=\"https://www.apple.com/quicktime/download/\">"
                  + CR + " </EMBED>" + CR + " </OBJECT>" + CR);
    vars.QTMovieType = 1;
    const QString wmp = CreateIndMovieHTML(file, "Our trip.mov", FolderItem());
    EXPECT_EQ(wmp.count(CR), 6);
    EXPECT_TRUE(wmp.startsWith(" <OBJECT ID=\"MediaPlayer\" CLASSID=\"CLSID:22D6f312-B0F6-11D0-94AB-0080C74C7E95\" "
                               "WIDTH=\"350\" HEIGHT=\"270\" STANDBY=\"Loading Windows Media Player components...\""));
    EXPECT_TRUE(wmp.contains("nsmp2inf.cab#Version=6,4,7,1112\">" + CR));
    EXPECT_TRUE(wmp.contains(" <EMBED  TYPE=\"application/x-mplayer2\" SRC=\"images/Our trip.mov\" WIDTH=\"350\" "
                             "HEIGHT=\"270\"NAME=\"MediaPlayer\">"
                             + CR));
    vars.QTMovieType = 2;
    EXPECT_EQ(CreateIndMovieHTML(file, "clip.mov", FolderItem()),
              "<EMBED SRC=\"images/clip.mov\" WIDTH=\"350\" HEIGHT=\"270\" ALIGN=\"middle\" AUTOPLAY=\"true\" "
              "LOOP=\"true\" ONCURSOR=\"play\">"
                  + CR + "<NOEMBED><A HREF=\"images/clip.mov\">" + CR
                  + "<IMG SRC=\"thumbnails/clip.mov.jpg\" Width=350 Height=270></a></noembed>" + CR);
    vars.QTMovieType = 3;
    EXPECT_EQ(CreateIndMovieHTML(file, "clip.mov", FolderItem()), QString());
    EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty());

    // Not a movie at all, then no movie library.
    vars.QTMovieType = 0;
    EXPECT_EQ(CreateIndMovieHTML(FolderItem(src + "/none.mov"), "none.mov", FolderItem()), QString());
    appState.quick = 0;
    EXPECT_EQ(CreateIndMovieHTML(file, "clip.mov", FolderItem()), QString());
    EXPECT_EQ(fw::Dialogs::get().messages(), (QStringList{"Error on the createIndMovieHTML",
                                                          "movies require quickTime from apple"}));
}

TEST_F(ImagePageTest, StepWritesImageThumbnailAndPageInOrder)
{
    add("a.b.jpg", jpeg("one.jpg", 800, 600), "0", "Long text");
    add("b.jpg", jpeg("two.jpg", 800, 600), "1");
    add("c.jpg", src + "/gone.jpg");
    QString desc = "cell";
    imgCreate(0, desc, "a.b.jpg", 0);
    EXPECT_EQ(uploads(), (QStringList{"images/a.b.jpg", "thumbnails/a.b.jpg", "abjpg.html"}));
    EXPECT_EQ(imageSize(out + "/images/a.b.jpg"), QSize(600, 450));
    EXPECT_EQ(imageSize(out + "/thumbnails/a.b.jpg"), QSize(266, 200));
    EXPECT_EQ(desc, QStringLiteral("Long text"));
    EXPECT_TRUE(readText(out + "/abjpg.html").contains("height=\"450\" width=\"600\""));

    // The full-size image copied as it is, turned a quarter: the page gives the turned size.
    vars.ImgHeightBox = false;
    WizSocketUtils.FTPmyList.clear();
    desc = "cell";
    imgCreate(1, desc, "b.jpg", 0);
    EXPECT_EQ(uploads(), (QStringList{"images/b.jpg", "thumbnails/b.jpg", "bjpg.html"}));
    EXPECT_EQ(imageSize(out + "/images/b.jpg"), QSize(600, 800));
    EXPECT_EQ(imageSize(out + "/thumbnails/b.jpg"), QSize(150, 200));
    EXPECT_TRUE(readText(out + "/bjpg.html").contains("height=\"800\" width=\"600\""));

    // Pop-up windows show the image alone: no page.
    vars.JSPop = 1;
    WizSocketUtils.FTPmyList.clear();
    desc = "cell";
    imgCreate(1, desc, "b.jpg", 0);
    EXPECT_EQ(uploads(), (QStringList{"images/b.jpg", "thumbnails/b.jpg"}));
    EXPECT_EQ(desc, QStringLiteral("cell"));

    // A source that is gone (and not found again): nothing made, and said.
    WizSocketUtils.FTPmyList.clear();
    imgCreate(2, desc, "c.jpg", 0);
    EXPECT_TRUE(uploads().isEmpty());
    EXPECT_EQ(desc, QStringLiteral("cell"));
    EXPECT_FALSE(QFile::exists(out + "/images/c.jpg"));
    EXPECT_EQ(fw::Dialogs::get().messages(), QStringList{"The image c.jpg was not found; nothing was made for it."});
}

TEST_F(ImagePageTest, StepReplacesStaleFilesAndRefusesNamesLeavingTheFolder)
{
    add("a.jpg", jpeg("a.jpg", 400, 300));
    for (const char* stale : {"/images/a.jpg", "/thumbnails/a.jpg", "/ajpg.html"}) {
        QFile f(out + QLatin1String(stale));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("stale");
    }
    QString desc;
    imgCreate(0, desc, "a.jpg", 0);
    EXPECT_EQ(imageSize(out + "/images/a.jpg"), QSize(400, 300));
    EXPECT_EQ(imageSize(out + "/thumbnails/a.jpg"), QSize(266, 200));
    EXPECT_TRUE(readText(out + "/ajpg.html").startsWith("[1]"));

    albumModel.contents[0] = "../../escape.jpg";
    imgCreate(0, desc, "../../escape.jpg", 0);
    EXPECT_FALSE(QFile::exists(tempPath("escape.jpg")));
    EXPECT_FALSE(QFile::exists(out + "/escape.jpg"));
    EXPECT_EQ(fw::Dialogs::get().messages(),
              QStringList{"Problems making image ../../escape.jpg" + CR
                          + "Some or All of thumbnails were not made due to object not found."});
}

TEST_F(ImagePageTest, FiveEntryAlbumInAlbumOrder)
{
    // A photo, a photo turned a quarter, a PNG, a movie and a file that is gone.
    add("photo.jpg", jpeg("photo.jpg", 1600, 1200));
    add("turned.jpg", jpeg("turned.jpg", 1600, 1200), "3");
    const QString png = src + "/drawing.png";
    ASSERT_TRUE(pattern(300, 500).save(png));
    add("drawing.png", png);
    const QString movie = src + "/clip.mp4";
    ASSERT_TRUE(makeMovie(movie));
    add("clip.mp4", movie);
    add("gone.jpg", src + "/gone.jpg");
    // Without the copy option the output image names of non-JPEG entries
    // would change their extension; the pages keep the output names.
    vars.FileCopy = false;

    // The step lines of the progress window, each change once.
    RecordingBuildView progress;
    const AlbumModel& m = albumModel;
    for (int i = 0; i < m.contents.size(); ++i) {
        QString desc;
        imgCreate(i, desc, m.contents[i], 0);
    }

    EXPECT_EQ(uploads(), (QStringList{"images/photo.jpg", "thumbnails/photo.jpg", "photojpg.html",
                                      "images/turned.jpg", "thumbnails/turned.jpg", "turnedjpg.html",
                                      "images/drawing.png", "thumbnails/drawing.png", "drawingpng.html",
                                      "images/clip.mp4", "thumbnails/clip.mp4.jpg", "clipmp4.html"}));
    QStringList written = QDir(out).entryList(QDir::Files) + QDir(out + "/images").entryList(QDir::Files)
        + QDir(out + "/thumbnails").entryList(QDir::Files);
    EXPECT_EQ(written, (QStringList{"clipmp4.html", "drawingpng.html", "photojpg.html", "turnedjpg.html",
                                    "clip.mp4", "drawing.png", "photo.jpg", "turned.jpg", "clip.mp4.jpg",
                                    "drawing.png", "photo.jpg", "turned.jpg"}));
    EXPECT_EQ(imageSize(out + "/images/turned.jpg"), QSize(450, 600));
    EXPECT_EQ(imageSize(out + "/images/drawing.png"), QSize(300, 500)); // JPEG data under its own name
    QFile drawing(out + "/images/drawing.png");
    ASSERT_TRUE(drawing.open(QIODevice::ReadOnly));
    EXPECT_TRUE(picture::looksLikeJpeg(drawing.read(3)));
    QFile movieCopy(out + "/images/clip.mp4");
    EXPECT_EQ(movieCopy.size(), QFileInfo(movie).size());
    EXPECT_EQ(imageSize(out + "/thumbnails/clip.mp4.jpg"), QSize(266, 200));
    const QString moviePage = readText(out + "/clipmp4.html");
    EXPECT_TRUE(moviePage.contains("<div align=\"Center\">  <OBJECT CLASSID=")) << moviePage.toStdString();
    EXPECT_TRUE(moviePage.contains("WIDTH=\"350\" HEIGHT=\"270\""));
    EXPECT_FALSE(moviePage.contains("<img src=\"images/"));

    // Every neighbour link of every image page reaches a page that was written
    // (the entry whose file is gone has none, and the album still lists it).
    for (const QString& page : QDir(out).entryList({"*.html"})) {
        const QString text = readText(out + "/" + page);
        static const QRegularExpression href("href=\"([^\"]+)\"");
        for (auto it = href.globalMatch(text); it.hasNext();) {
            const QString target = it.next().captured(1);
            if (target.startsWith("index") || target.contains(':') || target.startsWith("slideshow")
                || target == "gonejpg.html")
                continue;
            EXPECT_TRUE(QFile::exists(out + "/" + target)) << page.toStdString() << " -> " << target.toStdString();
        }
    }
    EXPECT_TRUE(readText(out + "/clipmp4.html").contains("href=\"drawingpng.html\""));

    const QStringList perImage{"Scaling and creating image", "Creating Image file in image Folder",
                               "Copying Image to Image Folder", "Creating Thumbnail file in Thumbnail Folder"};
    QStringList expected;
    for (int i = 1; i <= 3; ++i)
        expected << perImage << QStringLiteral("Creating html file for Image %1").arg(i);
    expected << "Copying Image to Image Folder" << "Creating Thumbnail file in Thumbnail Folder"
             << "Creating html file for Image 4";
    EXPECT_EQ(progress.details.join(" | ").toStdString(), expected.join(" | ").toStdString());
    EXPECT_EQ(progress.text, QStringLiteral("File #4 of 5"));
    EXPECT_EQ(progress.value, 75);
    EXPECT_EQ(fw::Dialogs::get().messages(), QStringList{"The image gone.jpg was not found; nothing was made for it."});
}

TEST_F(ImagePageTest, JpegOnlyModeReadsEverythingWithTheJpegReader)
{
    appState.quick = 0;
    const QString png = src + "/drawing.png";
    ASSERT_TRUE(pattern(300, 200).save(png));
    add("drawing.png", png);
    add("photo.jpg", jpeg("photo.jpg", 300, 200));
    const QString movie = src + "/clip.mp4";
    ASSERT_TRUE(makeMovie(movie));
    add("clip.mp4", movie);
    QString desc;
    imgCreate(0, desc, "drawing.png", 0); // no picture from the JPEG reader: nothing made, and said
    imgCreate(1, desc, "photo.jpg", 0);
    EXPECT_EQ(uploads(), (QStringList{"images/photo.jpg", "thumbnails/photo.jpg", "photojpg.html"}));
    EXPECT_EQ(fw::Dialogs::get().messages(),
              QStringList{"The image drawing.png could not be read as a picture; nothing was made for it."});
    fw::Dialogs::get().reset();
    // A movie has no still in this mode: its copy is made, then the step reports.
    imgCreate(2, desc, "clip.mp4", 0);
    EXPECT_TRUE(QFile::exists(out + "/images/clip.mp4"));
    EXPECT_FALSE(QFile::exists(out + "/thumbnails/clip.mp4.jpg"));
    EXPECT_EQ(fw::Dialogs::get().messages(),
              QStringList{"Problems making image clip.mp4" + CR
                          + "Some or All of thumbnails were not made due to object not found."});
}
