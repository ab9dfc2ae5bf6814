// The thumbnails-only routines: the sizes each rule gives a mixed album (read
// back with ImageMagick's identify), movies, missing files, names that would
// leave the folder, a full disk, and the upload list left alone.
#include <QDir>
#include <QPainter>
#include <QProcess>
#include <QProgressBar>
#include <QStandardPaths>

#include "builder/builderrors.h"
#include "builder/thumbnailsonly.h"
#include "buildfixture.h"
#include "framework/dialogs.h"
#include "ftp/wizsocketutils.h"
#include "mainwindow/main.h"
#include "mainwindow/progresswin.h"
#include "platform/filewriter.h"
#include "platform/picture.h"
#include "settings/albummodel.h"
#include "settings/appstate.h"
#include "settings/vars.h"

namespace {

using ThumbnailsOnly = BuildTest;

QImage pattern(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter(&img).fillRect(0, 0, w / 2, h / 2, Qt::darkGreen);
    return img;
}

void add(const QString& name, const QString& file, const QString& rotation)
{
    AlbumModel& m = albumModel;
    m.contents << name;
    m.desc << QString();
    m.sdesc << QString();
    m.paths << Vars::GetFullPath(FolderItem(file));
    m.options << QString();
    vars.rotation << rotation;
}

void runThumbnailsOnly()
{
    builder::folderCreateThumbnails();
    for (int i = 0; i < albumModel.contents.size(); ++i)
        builder::ImgCreateThumbnail(i);
}

} // namespace

TEST_F(ThumbnailsOnly, SevenEntriesUnderEachRule)
{
    if (QStandardPaths::findExecutable(QStringLiteral("identify")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty())
        GTEST_SKIP() << "ImageMagick's identify or ffmpeg is not installed (scripts/setup installs both)";
    Main& m = Main::instance();
    ASSERT_TRUE(picture::writeJpeg(pattern(1600, 1200), sources + "/landscape.jpg", 90));
    ASSERT_TRUE(picture::writeJpeg(pattern(1200, 1600), sources + "/portrait.jpg", 90));
    ASSERT_TRUE(picture::writeJpeg(pattern(150, 100), sources + "/small.jpg", 90));
    ASSERT_TRUE(picture::writeJpeg(pattern(1600, 1200), sources + "/turned.jpg", 90));
    ASSERT_TRUE(pattern(300, 100).save(sources + "/wide.png"));
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", {"-y", "-loglevel", "error", "-f", "lavfi", "-i", "testsrc=size=320x240:rate=25:duration=1",
                            "-pix_fmt", "yuv420p", sources + "/clip.mp4"});
    ASSERT_TRUE(ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0);
    add("landscape.jpg", sources + "/landscape.jpg", "0");
    add("portrait.jpg", sources + "/portrait.jpg", "0");
    add("small.jpg", sources + "/small.jpg", "0");
    add("turned.jpg", sources + "/turned.jpg", "1");
    add("wide.png", sources + "/wide.png", "0");
    add("clip.mp4", sources + "/clip.mp4", "0");
    add("gone.jpg", sources + "/gone.jpg", "0");
    m.ReBuildOrderBox();

    struct Rule {
        const char* title;
        int mode;
        bool box;
        QStringList sizes; // landscape, portrait, small, turned, wide, clip
    };
    const Rule rules[] = {
        {"height", 0, false, {"266 x 200", "150 x 200", "150 x 100", "150 x 200", "300 x 100", "266 x 200"}},
        {"width", 1, false, {"200 x 150", "200 x 266", "150 x 100", "200 x 266", "200 x 66", "200 x 150"}},
        {"larger side", 2, false, {"200 x 150", "150 x 200", "150 x 100", "150 x 200", "200 x 66", "200 x 150"}},
        {"standard box", 0, true, {"200 x 150", "150 x 200", "150 x 100", "150 x 200", "200 x 66", "200 x 150"}},
    };
    const QStringList files{"landscape.jpg", "portrait.jpg", "small.jpg", "turned.jpg", "wide.png", "clip.mp4.jpg"};
    for (const Rule& r : rules) {
        SCOPED_TRACE(r.title);
        QDir(out).removeRecursively();
        QDir().mkpath(out);
        fw::Dialogs::get().reset();
        WizSocketUtils = WizSocketUtilsModule{};
        vars.ThumbField = QStringLiteral("200");
        vars.TmbHtWdMax = r.mode;
        vars.ThumbBox = r.box;
        vars.ImgHeightBox = false;
        albumModel.FMaxWidth = albumModel.FMaxHeight = 0;
        runThumbnailsOnly();
        // Only the thumbnails: no movie copy, no pages, no images folder.
        EXPECT_EQ(QDir(out).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"thumbnails"});
        QStringList made = QDir(out + "/thumbnails").entryList(QDir::Files);
        QStringList want = files;
        want.sort();
        EXPECT_EQ(made, want);
        for (int i = 0; i < files.size(); ++i)
            EXPECT_EQ(identifySize(out + "/thumbnails/" + files[i]), r.sizes[i]) << files[i].toStdString();
        EXPECT_TRUE(WizSocketUtils.FTPmyList.isEmpty());
        // The missing file is looked for, and left without a message of its own.
        EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty()) << fw::Dialogs::get().messages().join(" | ").toStdString();
        EXPECT_GE(albumModel.FMaxWidth, 200);
        EXPECT_EQ(albumModel.FMaxHeight, r.mode == 1 && !r.box ? 266 : 200);
    }
    // Full-size images kept at their size hand the last picture's size on.
    EXPECT_EQ(vars.tempWi, 320);
    EXPECT_EQ(vars.tempHe, 240);
}

TEST_F(ThumbnailsOnly, FailuresAreReportedAndNothingLeavesTheFolder)
{
    ASSERT_TRUE(picture::writeJpeg(pattern(400, 300), sources + "/a.jpg", 90));
    QFile movie(sources + "/clip.mp4");
    ASSERT_TRUE(movie.open(QIODevice::WriteOnly));
    movie.write("not really a movie");
    movie.close();
    struct Case {
        const char* title;
        QString name, file;
        std::function<void()> before;
        QStringList messages;
    };
    const QString cr = appState.KCr;
    const Case cases[] = {
        {"a name leaving the folder", "../escaped.jpg", sources + "/a.jpg", [] {},
         {"Problems making image ../escaped.jpg" + cr
          + "Some or All of thumbnails were not made due to object not found."}},
        {"an empty name", "", sources + "/a.jpg", [] {},
         {"Problems making image " + cr + "Some or All of thumbnails were not made due to object not found."}},
        {"a full disk", "a.jpg", sources + "/a.jpg",
         [] { filewriter::setFaultHook([](const QString&) { return true; }); },
         {"Unable to create the JPEG thumbnail", "Problems making image a.jpg Some or All of thumbnails were not made."}},
        {"a movie in JPEG-only mode", "clip.mp4", sources + "/clip.mp4", [] { appState.quick = 0; },
         {"Problems making image clip.mp4" + cr
          + "Some or All of thumbnails were not made due to object not found."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        Vars::ArraysRedim();
        add(c.name, c.file, "0");
        QDir(out).removeRecursively();
        QDir().mkpath(out);
        fw::Dialogs::get().reset();
        builder::startFailureCount();
        const int quick = appState.quick;
        c.before();
        runThumbnailsOnly();
        filewriter::setFaultHook(nullptr);
        appState.quick = quick;
        EXPECT_EQ(fw::Dialogs::get().messages(), c.messages);
        EXPECT_TRUE(QDir(out + "/thumbnails").entryList(QDir::Files | QDir::Hidden).isEmpty());
        EXPECT_FALSE(QFileInfo::exists(out + "/escaped.jpg"));
        EXPECT_EQ(builder::failedEntryCount(), 1);
    }
}

TEST_F(ThumbnailsOnly, OneImageFillsTheBarAndABadOutputFolderIsNamed)
{
    ASSERT_TRUE(picture::writeJpeg(pattern(400, 300), sources + "/a.jpg", 90));
    add("a.jpg", sources + "/a.jpg", "0");
    ProgressWin& win = ProgressWin::instance();
    runThumbnailsOnly();
    EXPECT_EQ(win.BuildProgressBar->value(), 100);
    EXPECT_EQ(win.UpdateText->text(), QStringLiteral("File #1 of 1"));
    EXPECT_TRUE(QFileInfo::exists(out + "/thumbnails/a.jpg"));

    // An output folder that is a file.
    QFile blocker(tempPath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    albumModel.OutField = Vars::GetFullPath(FolderItem(blocker.fileName()));
    fw::Dialogs::get().reset();
    builder::startFailureCount();
    builder::folderCreateThumbnails();
    EXPECT_EQ(fw::Dialogs::get().messages(), QStringList{"Invalid pathname! FolderCreatethumbnails"});
}
