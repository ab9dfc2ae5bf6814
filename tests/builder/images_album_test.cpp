// A whole build of a small mixed album through the build driver: the files it
// writes, their upload order, and the progress window's step lines.
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QProcess>

#include "builder/driver.h"
#include "buildfixture.h"
#include "framework/dialogs.h"
#include "mainwindow/main.h"
#include "mainwindow/progresswin.h"
#include "platform/picture.h"
#include "settings/vars.h"

namespace {

using ImagesAlbumTest = BuildTest;

// Records each new text of a label as the window is redrawn.
class StepRecorder : public QObject {
public:
    explicit StepRecorder(QLabel* label) : label_(label) { label->installEventFilter(this); }
    QStringList steps;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && (steps.isEmpty() || steps.last() != label_->text()))
            steps << label_->text();
        return false;
    }

private:
    QLabel* label_;
};

QImage pattern(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter(&img).fillRect(0, 0, w / 2, h / 2, Qt::darkRed);
    return img;
}

} // namespace

TEST_F(ImagesAlbumTest, MixedAlbumBuildsItsFilesInOrder)
{
    Vars::ArraysRedim();
    Main& m = Main::instance();
    auto add = [&](const QString& name, const QString& file, const QString& rotation) {
        albumModel.contents << name;
        albumModel.desc << QString();
        albumModel.sdesc << QString();
        albumModel.paths << Vars::GetFullPath(FolderItem(file));
        albumModel.options << QString();
        vars.rotation << rotation;
    };
    ASSERT_TRUE(picture::writeJpeg(pattern(1600, 1200), sources + "/photo.jpg", 90));
    ASSERT_TRUE(picture::writeJpeg(pattern(1600, 1200), sources + "/turned.jpg", 90));
    ASSERT_TRUE(pattern(300, 500).save(sources + "/drawing.png"));
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", {"-y", "-loglevel", "error", "-f", "lavfi", "-i", "testsrc=size=320x240:rate=25:duration=1",
                            "-pix_fmt", "yuv420p", sources + "/clip.mp4"});
    ASSERT_TRUE(ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0);
    add("photo.jpg", sources + "/photo.jpg", "0");
    add("turned.jpg", sources + "/turned.jpg", "1");
    add("drawing.png", sources + "/drawing.png", "0");
    add("clip.mp4", sources + "/clip.mp4", "0");
    add("gone.jpg", sources + "/gone.jpg", "0");
    m.ReBuildOrderBox();

    ProgressWin& win = ProgressWin::instance();
    QCoreApplication::processEvents(); // on screen, so its redraws paint
    StepRecorder recorder(win.subUpdateText);
    // Every refresh painted at once, so each step line is seen.
    const int interval = std::exchange(ProgressWin::paintIntervalMs, 0);
    builder::CreatePageRegular();
    ProgressWin::paintIntervalMs = interval;

    const QStringList uploads = uploadList();
    const QStringList perEntry{"images/photo.jpg", "thumbnails/photo.jpg", "photojpg.html",
                               "images/turned.jpg", "thumbnails/turned.jpg", "turnedjpg.html",
                               "images/drawing.png", "thumbnails/drawing.png", "drawingpng.html",
                               "images/clip.mp4", "thumbnails/clip.mp4.jpg", "clipmp4.html"};
    const qsizetype first = uploads.indexOf("images/photo.jpg");
    ASSERT_GE(first, 0) << uploads.join(" ").toStdString();
    EXPECT_EQ(uploads.mid(first, perEntry.size()), perEntry);
    EXPECT_EQ(uploads.value(first + perEntry.size()), QStringLiteral("index.html"));
    EXPECT_EQ(QDir(out + "/images").entryList(QDir::Files),
              (QStringList{"clip.mp4", "drawing.png", "photo.jpg", "turned.jpg"}));
    EXPECT_EQ(QDir(out + "/thumbnails").entryList(QDir::Files),
              (QStringList{"clip.mp4.jpg", "drawing.png", "photo.jpg", "turned.jpg"}));
    EXPECT_EQ(picture::read(out + "/images/turned.jpg").size(), QSize(450, 600));

    // The step lines of the five entries, between the build's own.
    const QStringList perImage{"Scaling and creating image", "Creating Image file in image Folder",
                               "Copying Image to Image Folder", "Creating Thumbnail file in Thumbnail Folder"};
    QStringList expected;
    for (int i = 1; i <= 3; ++i)
        expected << perImage << QStringLiteral("Creating html file for Image %1").arg(i);
    expected << "Copying Image to Image Folder"
             << "Creating Thumbnail file in Thumbnail Folder"
             << "Creating html file for Image 4";
    const QStringList steps = recorder.steps;
    const qsizetype start = steps.indexOf("Scaling and creating image");
    ASSERT_GE(start, 0) << steps.join(" | ").toStdString();
    EXPECT_EQ(steps.mid(start, expected.size()).join(" | ").toStdString(), expected.join(" | ").toStdString());
    // The missing entry is named, and the end counts it.
    EXPECT_EQ(fw::Dialogs::get().messages(),
              (QStringList{"The image gone.jpg was not found; nothing was made for it.",
                           "1 of 5 images could not be made completely. The album is not finished."}));
}
