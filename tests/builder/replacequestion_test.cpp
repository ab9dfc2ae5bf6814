// Before a build replaces anything the program cannot show it wrote (a page
// the user edited, a site's own file at an album name, a folder whose list
// was lost or copied without it, a website folder, another album's folder,
// pages that would show a gated album without its password), it asks once.
// Cancel leaves the folder byte for byte as it was; Replace builds the album
// whole and records it, so the next build asks nothing. A name only
// announced on a list never lets a file go.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <functional>

#include "builder/outputlist.h"
#include "builder/stages.h"
#include "buildfixture.h"
#include "framework/dialogs.h"
#include "mainwindow/main.h"
#include "platform/filewriter.h"
#include "settings/albumdocument.h"
#include "settings/vars.h"

namespace {

using ReplaceQuestionTest = BuildTest;

const QString kGateHash = QStringLiteral("$2y$10$aF/uaF/uaF/uaF/uaF/ua.616PApGPUbhk82VKpK9z2iE6ORn.s9n");

// Every file and folder under `root`, hidden ones too, with its bytes.
QMap<QString, QByteArray> folderSnapshot(const QString& root)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = QDir(root).relativeFilePath(path);
        if (QFileInfo(path).isDir()) {
            files.insert(name + QLatin1Char('/'), {});
            continue;
        }
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            files.insert(name, f.readAll());
    }
    return files;
}

QList<fw::Asked> replaceQuestions()
{
    QList<fw::Asked> found;
    for (const fw::Asked& a : fw::Dialogs::get().asked())
        if (a.kind == QLatin1String("confirm"))
            found << a;
    return found;
}

void setGate(bool on)
{
    vars.PHPLogin = on;
    vars.PHPLoginPass = kGateHash;
    vars.filesuffix = QStringLiteral(".html");
}

} // namespace

// Each case readies the folder (after the album is set up), then the build
// asks; Cancel writes nothing, Replace leaves the album whole.
TEST_F(ReplaceQuestionTest, WhatIsNotTheProgramsIsReplacedOnlyOnceTheUserSaidSo)
{
    const struct Case {
        const char* name;
        std::function<void()> ready;
        QStringList named; // names the question must hold
        std::function<void()> replaced;
    } cases[] = {
        {"a page edited since the build",
         [this] {
             createAndWait();
             QFile edited(out + QStringLiteral("/index.html"));
             ASSERT_TRUE(edited.open(QIODevice::Append));
             edited.write("<!-- my note -->");
         },
         {"index.html"},
         [this] { EXPECT_FALSE(page(QStringLiteral("index.html")).contains("my note")); }},
        {"a site's photo at an album name",
         [this] {
             QDir().mkpath(out + QStringLiteral("/images"));
             writeFile(out + QStringLiteral("/images/img0.jpg"), "the site's photo");
         },
         {"images/img0.jpg"},
         [this] {
             EXPECT_NE(readFile(out + QStringLiteral("/images/img0.jpg")), "the site's photo");
         }},
        {"the list lost",
         [this] {
             createAndWait();
             ASSERT_TRUE(QFile::remove(out + QLatin1Char('/') + builder::outputlist::fileName()));
         },
         {"index.html", "img1jpg.html", "thumbnails/img0.jpg"},
         [] {}},
        {"a folder copied without its hidden files",
         [this] {
             const QString album = tempPath(QStringLiteral("first"));
             QDir().mkpath(album);
             const QString kept = albumModel.OutField;
             albumModel.OutField = colon(album);
             createAndWait();
             albumModel.OutField = kept;
             QProcess cp;
             cp.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("cp -r \"$0\"/* \"$1\"/"), album, out});
             ASSERT_TRUE(cp.waitForFinished(30000));
         },
         {"index.html", "images/img1.jpg"},
         [] {}},
        {"a website folder",
         [this] {
             writeFile(out + QStringLiteral("/index.php"), "<?php blog(); ?>");
             writeFile(out + QStringLiteral("/about.html"), "about me");
             QDir().mkpath(out + QStringLiteral("/css"));
             writeFile(out + QStringLiteral("/css/site.css"), "body {}");
         },
         {"index.php", "about.html", "css/"},
         [this] {
             EXPECT_EQ(readFile(out + QStringLiteral("/index.php")), "<?php blog(); ?>");
             EXPECT_EQ(readFile(out + QStringLiteral("/about.html")), "about me");
         }},
        {"another album's folder after New",
         [this] {
             createAndWait();
             albumdoc::startNewAlbum();
             addImages(QStringList{QStringLiteral("img0.jpg")});
         },
         {"index.html", "images/img0.jpg"},
         [this] {
             // The folder is this album's now: the other album's photo went.
             EXPECT_FALSE(QFile::exists(out + QStringLiteral("/images/img1.jpg")));
         }},
        {"the gate turned on after the list was lost",
         [this] {
             createAndWait();
             ASSERT_TRUE(QFile::remove(out + QLatin1Char('/') + builder::outputlist::fileName()));
             setGate(true);
         },
         {"index.html", "img0jpg.html", "img1jpg.html"},
         [this] {
             // No page left that shows the album without the password.
             for (const QString& f : filesUnder(out))
                 EXPECT_FALSE(f.endsWith(QLatin1String(".html"))) << f.toStdString();
             EXPECT_TRUE(QFile::exists(out + QStringLiteral("/index.php")));
         }},
    };
    for (const Case& c : cases)
        for (const QString& answer : {QStringLiteral("Cancel"), QStringLiteral("Replace")}) {
            SCOPED_TRACE(std::string(c.name) + ", " + answer.toStdString());
            resetPellivoState();
            BuildTest::SetUp();
            setGate(false);
            addImages(2);
            c.ready();
            if (HasFatalFailure())
                return;
            const QMap<QString, QByteArray> before = folderSnapshot(out);
            fw::Dialogs::get().reset();
            fw::Dialogs::get().queue(answer);
            createAndWait();
            const QList<fw::Asked> asked = replaceQuestions();
            ASSERT_EQ(asked.size(), 1);
            for (const QString& name : c.named)
                EXPECT_TRUE(asked[0].list.contains(name)) << name.toStdString() << "\n" << asked[0].list.toStdString();
            if (answer == QLatin1String("Cancel")) {
                EXPECT_EQ(folderSnapshot(out), before);
                EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty())
                    << fw::Dialogs::get().messages().join(" | ").toStdString();
                continue;
            }
            // The album is whole and shown, with nothing to say.
            EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty() || vars.PHPLogin)
                << fw::Dialogs::get().messages().join(" | ").toStdString();
            for (int i = 0; i < albumModel.contents.size(); ++i)
                EXPECT_TRUE(QFile::exists(out + QStringLiteral("/images/") + albumModel.contents[i]));
            c.replaced();
            // Replaced once, it is the album's: the next build asks nothing.
            fw::Dialogs::get().reset();
            createAndWait();
            EXPECT_TRUE(replaceQuestions().isEmpty()) << replaceQuestions().value(0).list.toStdString();
        }
}

// A rebuild of the same album asks nothing, before or after its first Save,
// and after it is opened again; nor does a build into a new or empty folder.
TEST_F(ReplaceQuestionTest, TheSameAlbumIsNeverAsked)
{
    addImages(2);
    createAndWait();
    EXPECT_TRUE(replaceQuestions().isEmpty());
    // Its first Save gives it a file; the folder is still its own.
    const QString file = tempPath(QStringLiteral("mine.alf"));
    fw::Dialogs::get().queue(file);
    ASSERT_TRUE(albumdoc::SaveAlbum());
    fw::Dialogs::get().reset();
    createAndWait();
    EXPECT_TRUE(replaceQuestions().isEmpty());
    // Opened again, as in another session.
    ASSERT_TRUE(albumdoc::PrefsLoadAllXML1(FolderItem(file)));
    fw::Dialogs::get().reset();
    createAndWait();
    EXPECT_TRUE(replaceQuestions().isEmpty());
    EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty()) << fw::Dialogs::get().messages().join(" | ").toStdString();
}

// A name a list only announced (a run that failed, was killed, or a list
// from elsewhere) lets no file go: the user's files put at those names stay.
TEST_F(ReplaceQuestionTest, AnAnnouncedNameNeverDeletesAnything)
{
    QDir().mkpath(out + QStringLiteral("/images"));
    QDir().mkpath(out + QStringLiteral("/docs"));
    const QMap<QString, QByteArray> users{{"index.php", "the user's start page"},
                                          {"img1jpg.php", "the user's page"},
                                          {"notes.txt", "the user's notes"},
                                          {"docs/a.txt", "the user's a"},
                                          {"images/own.jpg", "the user's photo"}};
    for (auto it = users.cbegin(); it != users.cend(); ++it)
        writeFile(out + QLatin1Char('/') + it.key(), it.value());
    // Lines an earlier version wrote as it announced a file.
    writeFile(out + QLatin1Char('/') + builder::outputlist::fileName(),
              ".htpellivo-files\nindex.php\tc\t-\nimg1jpg.php\tc\t-\nnotes.txt\tc\t-\ndocs/a.txt\tc\t-\n"
              "images/own.jpg\tc\t*\n");
    addImages(2);
    // The user's files are named before the first build; the user goes on.
    fw::Dialogs::get().queue(QStringLiteral("Replace"));
    createAndWait();
    for (auto it = users.cbegin(); it != users.cend(); ++it)
        EXPECT_EQ(readFile(out + QLatin1Char('/') + it.key()), it.value()) << it.key().toStdString();
    EXPECT_TRUE(QFile::exists(out + QStringLiteral("/index.html")));

    // A gated build that cannot write (a full disk) leaves no name on the
    // list by which the next build would remove what the user puts there.
    resetPellivoState();
    BuildTest::SetUp();
    addImages(2);
    createAndWait();
    setGate(true);
    filewriter::setFaultHook([this](const QString& path) { return !path.endsWith(builder::outputlist::fileName()); });
    createAndWait();
    filewriter::setFaultHook(nullptr);
    writeFile(out + QStringLiteral("/index.php"), "the user's start page");
    writeFile(out + QStringLiteral("/img1jpg.php"), "the user's page");
    setGate(false);
    fw::Dialogs::get().reset();
    createAndWait();
    EXPECT_EQ(readFile(out + QStringLiteral("/index.php")), "the user's start page");
    EXPECT_EQ(readFile(out + QStringLiteral("/img1jpg.php")), "the user's page");
}

// The upload after a build takes only what the build wrote: a file the user
// put at an album name and kept stays off it.
TEST_F(ReplaceQuestionTest, OnlyWhatTheBuildWroteIsUploaded)
{
    addImages(2);
    createAndWait();
    ASSERT_TRUE(uploadList().contains(QStringLiteral("images/img0.jpg")));
    // The user's own picture appears at an album name while the question
    // stands, after the user answered: the build refuses to write over it.
    fw::Dialogs::get().reset();
    fw::Dialogs::get().whenAsked = nullptr;
    QDir().mkpath(out + QStringLiteral("/images"));
    const QString own = out + QStringLiteral("/images/img0.jpg");
    QFile::remove(own);
    builder::observer = [&](const QString& moment, int index) {
        if (moment == QLatin1String("image") && index == 0)
            writeFile(own, "the user's own picture");
    };
    createAndWait();
    builder::observer = nullptr;
    EXPECT_EQ(readFile(own), "the user's own picture");
    EXPECT_FALSE(uploadList().contains(QStringLiteral("images/img0.jpg")));
    EXPECT_TRUE(uploadList().contains(QStringLiteral("images/img1.jpg")));
}

// A build the user cancelled at the question, and a gated build whose start
// page was not written, say nothing untrue: no failure count, no note naming
// a start page that is not the album's.
TEST_F(ReplaceQuestionTest, MessagesTellWhatHappened)
{
    setGate(true);
    writeFile(out + QStringLiteral("/index.php"), "the site's start page");
    addImages(2);
    fw::Dialogs::get().queue(QStringLiteral("Cancel"));
    createAndWait();
    EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty()) << fw::Dialogs::get().messages().join(" | ").toStdString();
    EXPECT_EQ(readFile(out + QStringLiteral("/index.php")), "the site's start page");

    // The site's start page comes back while the build runs: it is kept and
    // named once, and the note on the album's PHP pages does not name it as
    // the album's start page.
    ASSERT_TRUE(QFile::remove(out + QStringLiteral("/index.php")));
    fw::Dialogs::get().reset();
    builder::observer = [&](const QString& moment, int index) {
        if (moment == QLatin1String("image") && index == 0)
            writeFile(out + QStringLiteral("/index.php"), "the site's start page");
    };
    createAndWait();
    builder::observer = nullptr;
    const QStringList said = fw::Dialogs::get().messages();
    EXPECT_EQ(readFile(out + QStringLiteral("/index.php")), "the site's start page");
    EXPECT_EQ(said.filter(QStringLiteral("not made by this program")).size(), 1) << said.join(" | ").toStdString();
    EXPECT_TRUE(said.filter(QStringLiteral("PHP pages (index.php)")).isEmpty()) << said.join(" | ").toStdString();
}

// The question is worked out before anything is written, so it must name
// every file the build then writes: with the folder's list lost, each layout
// is rebuilt over its own files after Replace without one refusal, and the
// question named every file the build wrote.
TEST_F(ReplaceQuestionTest, TheQuestionNamesEveryFileTheBuildWrites)
{
    QString up, paper, tiff;
    const struct {
        const char* name;
        std::function<void()> set;
    } layouts[] = {
        {"plain", [] {}},
        {"pages of two", [] { albumModel.FileMaxIndex = QStringLiteral("1"); }},
        {"vertical frames", [] { vars.RadioBasic = false; vars.RadioVert = true; albumModel.FileMaxIndex = QStringLiteral("1"); }},
        {"horizontal frames", [] { vars.RadioBasic = false; vars.RadioHorz = true; }},
        {"gate", [] { setGate(true); }},
        {"comments", [] { vars.UserComments = true; }},
        {"no slide show", [] { vars.SSShow = false; }},
        {"custom arrows, home button and background",
         [&] {
             vars.arrowPop = 11;
             vars.CustomUpArrow = albumModel.CustomRightArrow = albumModel.CustomLeftArrow =
                 Vars::GetFullPath(FolderItem(up));
             vars.ShowHome = true;
             vars.BGIMagePath = Vars::GetFullPath(FolderItem(paper));
         }},
        {"a TIFF, copied", [&] {
             vars.FileCopy = true;
             albumModel.contents << QStringLiteral("scan.tif");
             albumModel.desc << QString();
             albumModel.sdesc << QString();
             albumModel.paths << Vars::GetFullPath(FolderItem(tiff));
             albumModel.options << QString();
             vars.rotation << QStringLiteral("0");
             Main::instance().ReBuildOrderBox();
         }},
    };
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout.name);
        resetPellivoState();
        BuildTest::SetUp();
        up = sources + QStringLiteral("/my up.png");
        paper = sources + QStringLiteral("/paper.png");
        tiff = sources + QStringLiteral("/scan.tif");
        QImage pic(8, 8, QImage::Format_RGB32);
        pic.fill(Qt::red);
        ASSERT_TRUE(pic.save(up) && pic.save(paper));
        pic.fill(Qt::blue);
        ASSERT_TRUE(pic.save(tiff, "TIFF"));
        setGate(false);
        addImages(3);
        layout.set();
        createAndWait();
        ASSERT_TRUE(fw::Dialogs::get().messages().isEmpty() || vars.PHPLogin || vars.UserComments)
            << fw::Dialogs::get().messages().join(" | ").toStdString();
        ASSERT_TRUE(QFile::remove(out + QLatin1Char('/') + builder::outputlist::fileName()));
        fw::Dialogs::get().reset();
        fw::Dialogs::get().queue(QStringLiteral("Replace"));
        createAndWait();
        const QList<fw::Asked> asked = replaceQuestions();
        ASSERT_EQ(asked.size(), 1);
        EXPECT_TRUE(fw::Dialogs::get().messages().filter(QStringLiteral("not made by this program")).isEmpty())
            << fw::Dialogs::get().messages().join(" | ").toStdString();
        for (const QString& f : filesUnder(out))
            if (!f.startsWith(QLatin1Char('.')) && !f.startsWith(QLatin1String("comments/")))
                EXPECT_TRUE(asked[0].list.split(QLatin1Char('\r')).contains(f)) << f.toStdString();
    }
}
