// Pictures that declare more pixels than the bound are refused from their
// header, and previews decode only as many pixels as they show.
#include <QFile>
#include <QImageReader>

#include <atomic>
#include <thread>
#include <vector>

#include "bombs.h"
#include "platform/picture.h"
#include "support/fixture.h"

using BombsTest = PellivoTest;

namespace {
QString save(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}
} // namespace

TEST_F(BombsTest, PixelBound)
{
    EXPECT_TRUE(picture::withinPixelBound(QSize(20000, 12500)));  // exactly 250 megapixels
    EXPECT_FALSE(picture::withinPixelBound(QSize(20000, 12501)));
    EXPECT_FALSE(picture::withinPixelBound(QSize(65535, 65535)));
    EXPECT_FALSE(picture::withinPixelBound(QSize()));
    EXPECT_FALSE(picture::withinPixelBound(QSize(0, 10)));
    EXPECT_TRUE(picture::withinPixelBound(QSize(1, 1)));
}

// The header is read and its size reported; no reader decodes the picture
// (over the pixel bound), or libjpeg stops at its memory cap.
TEST_F(BombsTest, BombsReadAsNone)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        QSize declared;
    } cases[] = {
        {"png.png", bombs::png(20000, 20000, false), {20000, 20000}},
        {"png_just_over.png", bombs::png(20000, 12501, false), {20000, 12501}},
        {"progressive.jpg", bombs::progressiveJpeg(30000, 30000), {30000, 30000}},
        {"progressive_just_over.jpg", bombs::progressiveJpeg(20000, 12501), {20000, 12501}},
        // Within the bound, but its coefficients alone exceed libjpeg's memory cap.
        {"progressive_coefficients.jpg", bombs::progressiveJpeg(15000, 15000), {15000, 15000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = save(tempPath(QString::fromLatin1(c.name)), c.bytes);
        EXPECT_LT(c.bytes.size(), 1000);
        EXPECT_EQ(picture::headerSize(path), c.declared);
        EXPECT_TRUE(picture::read(path).isNull());
        EXPECT_TRUE(picture::read(path, QSize(200, 150)).isNull());
        EXPECT_TRUE(picture::readJpeg(path).isNull());
    }
}

// Qt's own readers refuse a picture above the bound too, so code that reads
// through QImageReader directly is held by the same limit.
TEST_F(BombsTest, QtReadersAreLimitedOnce)
{
    const QString path = save(tempPath(QStringLiteral("png.png")), bombs::png(20000, 20000, false));
    EXPECT_EQ(QImageReader::allocationLimit(), int(picture::kMaxWholeDecodePixels * 8 / (1024 * 1024)) + 1);
    QImageReader reader(path);
    EXPECT_TRUE(reader.read().isNull());
}

// A preview asks for the size it shows: a PNG is decoded straight at that size
// (as a JPEG is by DCT scaling), not at its own.
TEST_F(BombsTest, PreviewsDecodeAtPreviewSize)
{
    QImage big(4000, 3000, QImage::Format_RGB32);
    big.fill(Qt::blue);
    const QString png = tempPath(QStringLiteral("big.png"));
    ASSERT_TRUE(big.save(png, "PNG"));
    const QString jpeg = tempPath(QStringLiteral("big.jpg"));
    ASSERT_TRUE(picture::writeJpeg(big, jpeg, 80));
    for (const QString& path : {png, jpeg}) {
        SCOPED_TRACE(path.toStdString());
        const QImage preview = picture::read(path, QSize(200, 150));
        ASSERT_FALSE(preview.isNull());
        EXPECT_GE(preview.width(), 200);
        EXPECT_GE(preview.height(), 150);
        // Not the 12 megapixels of the file: little more than the preview shows.
        EXPECT_LE(qint64(preview.width()) * preview.height(), qint64(600) * 450);
        EXPECT_EQ(picture::read(path).size(), QSize(4000, 3000));
    }
}

// Files the readers decode whole whatever size is asked (Qt's readers, and a
// progressive JPEG's coefficients) are held to the lower bound: within the
// general one, a few hundred bytes of them took a gigabyte and many seconds.
TEST_F(BombsTest, WholeDecodesHaveTheLowerBound)
{
    using bombs::JpegKind;
    struct Case {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"grey.jpg", bombs::jpegBomb(15800, 15800, JpegKind::ProgressiveGrey)},
        {"progressive.jpg", bombs::jpegBomb(7100, 7100, JpegKind::Progressive)},
        {"one_bit.png", bombs::png(7100, 7100, false)},
        {"two_colours.gif", bombs::gif(7100, 7100)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = save(tempPath(QString::fromLatin1(c.name)), c.bytes);
        EXPECT_LT(c.bytes.size(), 1000);
        EXPECT_TRUE(picture::withinPixelBound(picture::headerSize(path)));
        EXPECT_EQ(picture::pixelBound(path), picture::kMaxWholeDecodePixels);
        picture::budget::resetCounts();
        EXPECT_TRUE(picture::read(path, QSize(200, 150)).isNull());
        EXPECT_TRUE(picture::readJpeg(path, QSize(200, 150)).isNull());
        EXPECT_FALSE(picture::declaresPicture(path, false));
        // Refused from the header: no decode took memory.
        EXPECT_EQ(picture::budget::counts().claims, 0);
    }
    // A JPEG of one scan decodes scaled, so it keeps the general bound.
    const QString baseline =
        save(tempPath(QStringLiteral("baseline.jpg")), bombs::jpegBomb(12000, 12000, JpegKind::Baseline420));
    EXPECT_EQ(picture::pixelBound(baseline), picture::kMaxPixels);
    EXPECT_TRUE(picture::declaresPicture(baseline, true));
}

// Decodes on many threads hold no more memory together than the budget; one
// picture larger than the whole budget is decoded alone.
TEST_F(BombsTest, DecodesShareOneBudget)
{
    QImage photo(1000, 800, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    const QString png = tempPath(QStringLiteral("photo.png"));
    ASSERT_TRUE(photo.save(png, "PNG"));
    const QString jpeg = tempPath(QStringLiteral("photo.jpg"));
    ASSERT_TRUE(picture::writeJpeg(photo, jpeg, 80));
    const qint64 before = picture::budget::limit();
    // Room for about two decodes of the JPEG's 3.2 MB of pixels.
    picture::budget::setLimit(9 << 20);
    picture::budget::resetCounts();
    std::atomic<int> decoded = 0;
    std::vector<std::thread> workers;
    for (int i = 0; i < 8; ++i)
        workers.emplace_back([&decoded, &jpeg] {
            for (int k = 0; k < 4; ++k)
                if (picture::read(jpeg).size() == QSize(1000, 800))
                    ++decoded;
        });
    for (std::thread& t : workers)
        t.join();
    const picture::budget::Counts shared = picture::budget::counts();
    EXPECT_EQ(decoded, 32);
    EXPECT_EQ(shared.claims, 32);
    EXPECT_LE(shared.mostHeld, 9 << 20);
    EXPECT_GE(shared.mostAtOnce, 1);
    EXPECT_LE(shared.mostAtOnce, 2);
    EXPECT_EQ(shared.largestOverBudget, 0);
    EXPECT_EQ(picture::budget::held(), 0);

    // Over the whole budget: decoded, alone.
    picture::budget::setLimit(1 << 20);
    picture::budget::resetCounts();
    EXPECT_EQ(picture::read(png).size(), QSize(1000, 800));
    EXPECT_EQ(picture::read(jpeg, QSize(100, 80)).size(), QSize(125, 100));
    EXPECT_EQ(picture::budget::counts().mostAtOnce, 1);
    EXPECT_GT(picture::budget::counts().largestOverBudget, 1 << 20);
    EXPECT_EQ(picture::budget::held(), 0);

    picture::budget::setLimit(before);
    EXPECT_EQ(picture::budget::held(), 0);
}
