// Pictures that declare more pixels than the bound are refused from their
// header, and previews decode only as many pixels as they show.
#include <QFile>
#include <QImageReader>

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
    EXPECT_EQ(QImageReader::allocationLimit(), int(picture::kMaxPixels * 4 / (1024 * 1024)) + 1);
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
