// The watermark through the real build: which pictures each choice marks,
// movies never, no copy of a source that should carry a mark, the page's
// image size with a frame, and a failed render reported once.
#include <QDir>
#include <QProcess>
#include <QPainter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

#include <sys/resource.h>

#include "buildfixture.h"
#include "framework/dialogs.h"
#include "mainwindow/main.h"
#include "platform/picture.h"
#include "settings/vars.h"
#include "settings/watervars.h"
#include "support/groupedprocess.h"

namespace {

class MarkBuild : public BuildTest {
protected:
    void SetUp() override
    {
        BuildTest::SetUp();
        // Scripted dialogs let the tests read back what a build reported through messages()
        // instead of showing it.
        fw::Dialogs::get().setScripted(true);
    }
    QImage output(const QString& name) const { return picture::read(out + "/" + name); }
    // A red top band shows in the picture's top row.
    static bool banded(const QImage& img)
    {
        // Samples the middle of the top row. Red above 200 with green below 80 tells the red band
        // apart from picture content.
        const QRgb p = img.pixel(img.width() / 2, 0);
        return qRed(p) > 200 && qGreen(p) < 80;
    }
};

// Uses ffmpeg's lavfi colour source to make a one-second green 64x48 clip. It returns false on a
// 60-second timeout or a nonzero exit, and the caller then skips.
bool makeMovie(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("ffmpeg"), {"-y", "-loglevel", "error", "-f", "lavfi", "-i",
                                       "color=c=green:size=64x48:rate=25:duration=1", "-pix_fmt", "yuv420p", path});
    return p.waitForFinished(60000) && p.exitCode() == 0;
}

} // namespace

TEST_F(MarkBuild, EachChoiceMarksItsPicturesAndNeverMovies)
{
    // The movie is added so each marking choice can be checked against it: its thumbnail must stay
    // unbanded in every case.
    const QString movie = sources + "/clip.mp4";
    if (!makeMovie(movie))
        GTEST_SKIP() << "ffmpeg could not make a test movie";
    WaterVars.BorderTop = true;
    WaterVars.BorderTopHeight = 8;
    WaterVars.BorderTopColor = 0xFF0000;
    struct Case {
        int mode;
        bool fullSize, thumbnail;
    } cases[] = {{0, false, false}, {1, true, false}, {2, false, true}, {3, true, true}};
    addImages(1);
    Main& m = Main::instance();
    // The album model keeps parallel lists, so the movie gets one entry in each, and a rotation,
    // to keep them the same length.
    albumModel.contents << "clip.mp4";
    albumModel.desc << "";
    albumModel.sdesc << "";
    albumModel.paths << Vars::GetFullPath(FolderItem(movie));
    albumModel.options << "N";
    vars.rotation << "0";
    // Rebuilt after the model changes so the build sees the added movie.
    m.ReBuildOrderBox();
    for (const Case& c : cases) {
        // Each case starts from an empty output folder, so a file left by an earlier mode cannot
        // pass for this one.
        QDir(out).removeRecursively();
        QDir().mkpath(out);
        // Reset drops messages from the previous case. Scripting is set again after it so this
        // build's messages are captured.
        fw::Dialogs::get().reset();
        fw::Dialogs::get().setScripted(true);
        vars.WaterMarkPop = c.mode;
        vars.ImgHeightBox = false;
        vars.FileCopy = true; // a marked full-size image is written, never copied
        createAndWait();
        EXPECT_EQ(banded(output("images/img0.jpg")), c.fullSize) << c.mode;
        EXPECT_EQ(banded(output("thumbnails/img0.jpg")), c.thumbnail) << c.mode;
        // The movie's thumbnail is named after the whole file name plus .jpg.
        EXPECT_FALSE(banded(output("thumbnails/clip.mp4.jpg"))) << c.mode;
        // No case may report a problem, including for the movie.
        EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty()) << c.mode;
    }
}

TEST_F(MarkBuild, BothMarksTheThumbnailOnce)
{
    // A see-through band: marking twice would make it lighter.
    WaterVars.W1Type = true;
    WaterVars.BorderTop = true;
    WaterVars.BorderTopHeight = 12;
    WaterVars.BorderTopColor = 0x808080;
    addImages(1);
    vars.WaterMarkPop = 3;
    createAndWait();
    const QImage image = output("images/img0.jpg");
    const QImage thumb = output("thumbnails/img0.jpg");
    ASSERT_FALSE(image.isNull());
    ASSERT_FALSE(thumb.isNull());
    // Row 2 lies inside the 12-pixel band of the full-size image.
    const QRgb once = image.pixel(image.width() / 2, 2);
    // A thirtieth of the height is meant to land inside the band after the thumbnail is scaled
    // down. A tolerance of 20 allows for JPEG and scaling, but not for a doubled band.
    const QRgb inThumb = thumb.pixel(thumb.width() / 2, thumb.height() / 30);
    EXPECT_NEAR(qRed(inThumb), qRed(once), 20);
    EXPECT_NEAR(qGreen(inThumb), qGreen(once), 20);
}

TEST_F(MarkBuild, FramedFullSizeImageGivesThePageItsSize)
{
    WaterVars.ShowFrame = true; // 2 + 5 on each side of a 40 x 30 picture
    addImages(1);
    vars.WaterMarkPop = 1;
    vars.ImgHeightBox = false;
    createAndWait();
    // 40 + 2 × 7 = 54 wide, and 30 + 14 = 44 high.
    EXPECT_EQ(output("images/img0.jpg").size(), QSize(54, 44));
    const QString text = page("img0jpg.html");
    // The page must give the framed size, not the 40 x 30 source size.
    EXPECT_TRUE(text.contains("height=\"44\" width=\"54\"")) << text.toStdString();
}

TEST_F(MarkBuild, FailedRenderIsOneBuildErrorAndWritesNoUnmarkedImage)
{
    WaterVars.ShowFrame = true;
    // A width this far negative makes the frame drawing fail for every image.
    FrameVars.Frame_border_width = -1000;
    addImages(2);
    vars.WaterMarkPop = 1;
    createAndWait();
    // On failure no image is written at all, so no unmarked picture stands in for a marked one.
    EXPECT_FALSE(QFile::exists(out + "/images/img0.jpg"));
    EXPECT_FALSE(QFile::exists(out + "/images/img1.jpg"));
    const QStringList said = fw::Dialogs::get().messages();
    // There is exactly one message per failed image, not one per failing step.
    ASSERT_EQ(said.size(), 2);
    // Each message joins the image name and its chain of errors with carriage returns.
    EXPECT_EQ(said[0], "Problems making image img0.jpg\rerror in drawframe\rError in watermarkImg");
    EXPECT_TRUE(said[1].startsWith("Problems making image img1.jpg"));
}

TEST_F(MarkBuild, MarkedImagePageInTheBrowser)
{
    const QString chromium = QStandardPaths::findExecutable("chromium");
    if (chromium.isEmpty())
        GTEST_SKIP() << "chromium is not installed";
    addImages(1);
    QImage photo(480, 320, QImage::Format_RGB32);
    QPainter p(&photo);
    QLinearGradient g(0, 0, 480, 320);
    g.setColorAt(0, QColor(40, 110, 170));
    g.setColorAt(1, QColor(230, 190, 100));
    p.fillRect(photo.rect(), g);
    p.end();
    // Replaces the first source with a gradient so the text, border and frame fall on varied
    // colour.
    ASSERT_TRUE(picture::writeJpeg(photo, sources + "/source0.jpg", 90));
    vars.WaterMarkPop = 1;
    vars.ImgHeightBox = false;
    WaterVars.W1Text = "<!--PellivoFileName-->";
    WaterVars.W1Size = 28;
    WaterVars.W1Position = 8;
    WaterVars.W1Transparency = 40;
    WaterVars.w1Shadow = true;
    WaterVars.W2Text = "Pellivo";
    WaterVars.W2Size = 14;
    WaterVars.W2Position = 0;
    WaterVars.W2Color = 0xFFFFFF;
    WaterVars.W2Transparency = 255;
    WaterVars.BorderBottom = true;
    WaterVars.BorderBottomHeight = 6;
    WaterVars.BorderBottomColor = 0x203040;
    WaterVars.ShowFrame = true;
    FrameVars.Frame_transparency = 100;
    FrameVars.Frame_border_color = 0x8B5A2B;
    FrameVars.Frame_border_width = 6;
    FrameVars.Matte_color = 0xF0EAD6;
    FrameVars.Matte_width = 12;
    createAndWait();
    // Old screenshots are removed first so a stale file cannot pass the checks.
    QFile::remove(screenshotPath("watermark-image.png"));
    picture::read(out + "/images/img0.jpg").save(screenshotPath("watermark-image.png"));
    const QString shot = screenshotPath("watermark-image-page.png");
    QFile::remove(shot);
    GroupedProcess browser; // its helpers end with it
    browser.start(chromium, {"--headless", "--no-sandbox", "--disable-gpu", "--hide-scrollbars",
                             "--window-size=800,700", "--screenshot=" + shot,
                             QUrl::fromLocalFile(out + "/img0jpg.html").toString()});
    ASSERT_TRUE(browser.waitForFinished(120000));
    const QImage seen(shot);
    // If no screenshot was written, the browser's error output explains why.
    ASSERT_FALSE(seen.isNull()) << browser.readAllStandardError().toStdString();
    // The framed picture is on the page: the frame's brown shows somewhere.
    bool brown = false;
    // Stepping two rows at a time halves the scan. Both loops stop at the first brown pixel, and
    // each channel may be off by up to 12.
    for (int y = 0; y < seen.height() && !brown; y += 2)
        for (int x = 0; x < seen.width() && !brown; ++x) {
            const QRgb c = seen.pixel(x, y);
            brown = std::abs(qRed(c) - 0x8B) < 12 && std::abs(qGreen(c) - 0x5A) < 12 && std::abs(qBlue(c) - 0x2B) < 12;
        }
    EXPECT_TRUE(brown);
}

// Photo after photo of one size, marked and framed, some turned: each
// picture takes the memory of one before it, so the system hands over new
// pages for a few pictures in all, not for several pictures a photo (page
// faults counted as work done); the images come out turned and framed.
TEST_F(MarkBuild, MarkedAndFramedPhotosReuseTheirPicturesMemory)
{
    constexpr int kPhotos = 12;
    addImages(kPhotos);
    QImage photo(1200, 900, QImage::Format_RGB32); // 4.3 MB of pixels
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, qRgb((x * 5) & 255, (y * 3) & 255, 90));
    for (int i = 0; i < kPhotos; ++i) {
        ASSERT_TRUE(picture::writeJpeg(photo, sources + QStringLiteral("/source%1.jpg").arg(i), 85));
        // Photos 1, 4, 7 and 10 get rotation 1. The check at the end expects exactly those to come
        // out taller than wide.
        vars.rotation[i] = i % 3 == 1 ? QStringLiteral("1") : QStringLiteral("0");
    }
    // Rebuilt so the build picks up the rotations just set.
    Main::instance().ReBuildOrderBox();
    WaterVars.W1Text = QStringLiteral("<!--PellivoFileName--> (c)");
    WaterVars.W1Size = 40;
    WaterVars.W1Position = 8;
    WaterVars.W1Bevel = true;
    WaterVars.ShowFrame = true;
    vars.WaterMarkPop = 3;
    rusage before{}, after{};
    // Minor page faults are counted only across the build itself, not the setup above.
    getrusage(RUSAGE_SELF, &before);
    createAndWait();
    getrusage(RUSAGE_SELF, &after);
    const long faults = after.ru_minflt - before.ru_minflt;
    // 1200 × 900 × 4 = 4,320,000 bytes, which is 1054 pages in integer division.
    const long picturePages = 1200L * 900 * 4 / 4096;
    // The bound is 12 × 1054 = 12,648 faults, one fresh picture's worth per photo. Reusing memory
    // across photos keeps the count well below that.
    EXPECT_LT(faults, kPhotos * picturePages);
    EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty());
    for (int i = 0; i < kPhotos; ++i) {
        const QImage image = output(QStringLiteral("images/img%1.jpg").arg(i));
        ASSERT_FALSE(image.isNull()) << i;
        EXPECT_EQ(image.height() > image.width(), i % 3 == 1) << i;
    }
}
