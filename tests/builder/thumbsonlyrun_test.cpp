// The "Create Thumbnails Only" run: every image of a mixed album (a turned
// portrait, a PNG, a movie) gets its one thumbnail whatever the row setting,
// the folder is opened, Cancel stops after the image in work, and the run and
// a build never overlap.
#include <QDir>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include "builder/driver.h"
#include "builder/thumbsonlyrun.h"
#include "buildfixture.h"
#include "framework/dialogs.h"
#include "mainwindow/main.h"
#include "platform/filewriter.h"
#include "platform/picture.h"
#include "settings/albummodel.h"
#include "settings/vars.h"
#include "support/recordingview.h"

namespace {

using ThumbnailsOnlyRun = BuildTest;

QImage pattern(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter(&img).fillRect(0, 0, w / 2, h / 2, Qt::darkRed);
    return img;
}

void add(const QString& name, const QString& file, const QString& rotation = QStringLiteral("0"))
{
    AlbumModel& m = albumModel;
    m.contents << name;
    m.desc << QString();
    m.sdesc << QString();
    m.paths << Vars::GetFullPath(FolderItem(file));
    m.options << QString();
    vars.rotation << rotation;
}

// Stops the run once the given image has begun, as the progress window's
// Cancel does.
class CancellingView : public RecordingBuildView {
public:
    QString cancelAt;
    void progressText(const QString& t) override
    {
        RecordingBuildView::progressText(t);
        if (t == cancelAt)
            vars.cancelEverything = true;
    }
};

} // namespace

class ThumbnailsOnlyRunSeven : public ThumbnailsOnlyRun {
protected:
    void SetUp() override
    {
        ThumbnailsOnlyRun::SetUp();
        if (QStandardPaths::findExecutable(QStringLiteral("identify")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty())
            GTEST_SKIP() << "ImageMagick's identify or ffmpeg is not installed (scripts/setup installs both)";
        fw::Dialogs::get().setScripted(true);
        ASSERT_TRUE(picture::writeJpeg(pattern(800, 600), sources + "/a.jpg", 90));
        ASSERT_TRUE(picture::writeJpeg(pattern(800, 600), sources + "/portrait.jpg", 90)); // turned below
        ASSERT_TRUE(pattern(300, 100).save(sources + "/wide.png"));
        QProcess ffmpeg;
        ffmpeg.start("ffmpeg", {"-y", "-loglevel", "error", "-f", "lavfi", "-i",
                                "testsrc=size=320x240:rate=25:duration=1", "-pix_fmt", "yuv420p", sources + "/clip.mp4"});
        ASSERT_TRUE(ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0);
        ASSERT_TRUE(picture::writeJpeg(pattern(400, 400), sources + "/b.jpg", 90));
        ASSERT_TRUE(picture::writeJpeg(pattern(1000, 500), sources + "/c.jpg", 90));
        ASSERT_TRUE(picture::writeJpeg(pattern(200, 600), sources + "/d.jpg", 90));
        add("a.jpg", sources + "/a.jpg");
        add("portrait.jpg", sources + "/portrait.jpg", "1");
        add("wide.png", sources + "/wide.png");
        add("clip.mp4", sources + "/clip.mp4");
        add("b.jpg", sources + "/b.jpg");
        add("c.jpg", sources + "/c.jpg");
        add("d.jpg", sources + "/d.jpg");
        vars.ThumbField = "100";
        vars.TmbHtWdMax = 0; // by height
        vars.ThumbBox = false;
    }
};

TEST_F(ThumbnailsOnlyRunSeven, EveryImageOnceWhateverTheRowsAndTheFolderOpened)
{
    // Row settings the run's groups would stumble over: none, and more than
    // the album holds.
    for (int rows : {0, -3, 3, 16}) {
        SCOPED_TRACE(rows);
        QDir(out + "/thumbnails").removeRecursively();
        fw::Dialogs::get().reset();
        vars.RowPop = rows;
        vars.cancelEverything = true; // left from an earlier build
        RecordingBuildView view;
        EXPECT_EQ(builder::CreateThumbnailsOnly(), builder::BuildEnd::Completed);
        const QStringList made = QDir(out + "/thumbnails").entryList(QDir::Files, QDir::Name);
        EXPECT_EQ(made, (QStringList{"a.jpg", "b.jpg", "c.jpg", "clip.mp4.jpg", "d.jpg", "portrait.jpg", "wide.png"}));
        EXPECT_EQ(identifySize(out + "/thumbnails/a.jpg"), "133 x 100");
        EXPECT_EQ(identifySize(out + "/thumbnails/portrait.jpg"), "75 x 100"); // turned a quarter
        EXPECT_EQ(identifySize(out + "/thumbnails/wide.png"), "300 x 100");   // not enlarged
        EXPECT_EQ(identifySize(out + "/thumbnails/clip.mp4.jpg"), "133 x 100");
        EXPECT_EQ(identifySize(out + "/thumbnails/d.jpg"), "33 x 100");
        EXPECT_EQ(fw::Dialogs::get().opened(), QStringList{out + "/thumbnails"});
        EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty()) << fw::Dialogs::get().messages().join("|").toStdString();
        EXPECT_FALSE(view.shown);
        // Only thumbnails: no page, no full-size image.
        EXPECT_EQ(QDir(out).entryList(QDir::Files), QStringList());
        EXPECT_FALSE(QDir(out + "/images").exists());
    }
}

TEST_F(ThumbnailsOnlyRunSeven, CancelStopsAfterTheImageInWork)
{
    CancellingView view;
    view.cancelAt = QStringLiteral("File #3 of 7");
    EXPECT_EQ(builder::CreateThumbnailsOnly(), builder::BuildEnd::Cancelled);
    EXPECT_EQ(QDir(out + "/thumbnails").entryList(QDir::Files, QDir::Name),
              (QStringList{"a.jpg", "portrait.jpg", "wide.png"}));
    EXPECT_TRUE(fw::Dialogs::get().opened().isEmpty());
    EXPECT_FALSE(view.shown);
}

TEST_F(ThumbnailsOnlyRun, ChecksAndNoOverlapWithABuild)
{
    fw::Dialogs::get().setScripted(true);
    RecordingBuildView view;
    EXPECT_EQ(builder::CreateThumbnailsOnly(), builder::BuildEnd::Stopped);
    addImages(2);
    albumModel.OutField.clear();
    EXPECT_EQ(builder::CreateThumbnailsOnly(), builder::BuildEnd::Stopped);
    EXPECT_EQ(fw::Dialogs::get().messages(),
              (QStringList{"Select the folder containing the graphic files\rThis can include .jpg, .gif, or others. "
                           "See the Readme.",
                           "Select the Output folder\rThis folder store the Thumbnails ."}));
    EXPECT_FALSE(view.shown);
    EXPECT_FALSE(QDir(out + "/thumbnails").exists());

    albumModel.OutField = Vars::GetFullPath(FolderItem(out));
    // A build running: the run does nothing.
    ASSERT_TRUE(builder::claimBuild());
    EXPECT_EQ(builder::CreateThumbnailsOnly(), builder::BuildEnd::Busy);
    builder::releaseBuild();
    EXPECT_FALSE(QDir(out + "/thumbnails").exists());
    // The run running: a build does nothing.
    class BuildingView : public RecordingBuildView {
    public:
        builder::BuildEnd seen = builder::BuildEnd::Completed;
        void progressText(const QString& t) override
        {
            RecordingBuildView::progressText(t);
            seen = builder::CreatePageRegular();
        }
    } building;
    EXPECT_EQ(builder::CreateThumbnailsOnly(), builder::BuildEnd::Completed);
    EXPECT_EQ(building.seen, builder::BuildEnd::Busy);
    EXPECT_FALSE(builder::BuildRunning());
}

// The thumbnails are renamed into place whole but synced together once, at
// the end of the run; a sync that fails ends the run with a message instead
// of opening the folder.
TEST_F(ThumbnailsOnlyRun, ThumbnailsAreSyncedOnceAtTheEnd)
{
    addImages(5);
    fw::Dialogs::get().setScripted(true);
    const quint64 files = filewriter::fileSyncCount(), batches = filewriter::batchSyncCount();
    EXPECT_EQ(builder::CreateThumbnailsOnly(), builder::BuildEnd::Completed);
    EXPECT_EQ(filewriter::fileSyncCount() - files, 0u);
    EXPECT_EQ(filewriter::batchSyncCount() - batches, 1u);
    EXPECT_EQ(filesUnder(out + QStringLiteral("/thumbnails")).size(), 5);
    EXPECT_EQ(fw::Dialogs::get().opened().size(), 1);

    fw::Dialogs::get().reset();
    const QString folder = QDir::cleanPath(QFileInfo(out).absoluteFilePath());
    filewriter::setFaultHook([&](const QString& p) { return p == folder; });
    EXPECT_EQ(builder::CreateThumbnailsOnly(), builder::BuildEnd::Failed);
    filewriter::setFaultHook(nullptr);
    ASSERT_EQ(fw::Dialogs::get().messages().size(), 1);
    EXPECT_TRUE(fw::Dialogs::get().messages()[0].startsWith(QStringLiteral("The thumbnails could not be saved to the disk:")));
    EXPECT_TRUE(fw::Dialogs::get().opened().isEmpty());
}

// Rows deleted and the album replaced while the run gives the window its
// turn: the run makes the thumbnails of the album as it stood when it
// started, says nothing, and the user's changes are the album afterwards.
TEST_F(ThumbnailsOnlyRun, ChangesMadeDuringTheRunReachTheAlbumNotItsThumbnails)
{
    addImages({QStringLiteral("a.jpg"), QStringLiteral("b.jpg"), QStringLiteral("c.jpg"), QStringLiteral("d.jpg")});
    fw::Dialogs::get().setScripted(true);
    Main& m = Main::instance();
    bool acted = false;
    // The user acts at the run's first turn, as a click would.
    QTimer::singleShot(0, &m, [&] {
        acted = true;
        for (int i = 0; i < 3; ++i) {
            m.OrderBox_CellClick(1, 0);
            m.DeleteBevelButton_Action(false);
        }
    });
    EXPECT_EQ(builder::CreateThumbnailsOnly(), builder::BuildEnd::Completed);
    EXPECT_TRUE(acted);
    EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty()) << fw::Dialogs::get().messages().join("|").toStdString();
    EXPECT_EQ(QDir(out + "/thumbnails").entryList(QDir::Files, QDir::Name),
              (QStringList{"a.jpg", "b.jpg", "c.jpg", "d.jpg"}));
    EXPECT_EQ(albumModel.contents, QStringList{"a.jpg"});
    EXPECT_EQ(m.OrderBox->ListCount(), 1);
}
