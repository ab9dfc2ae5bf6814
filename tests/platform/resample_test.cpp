#include <QCryptographicHash>
#include <QPainter>

#include <cmath>

#include "platform/resample.h"
#include "support/fixture.h"

using ResampleTest = PellivoTest;

namespace {

// Largest difference of any channel between two pictures of one size.
int maxDifference(const QImage& a, const QImage& b)
{
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    return worst;
}

QImage filled(QSize size, QColor colour, QImage::Format format = QImage::Format_RGB32)
{
    QImage img(size, format);
    img.fill(colour);
    return img;
}

} // namespace

TEST_F(ResampleTest, KeepsLevelsAndSizesWhenReducingOrEnlarging)
{
    // Weights that add up to other than one would shift a flat picture.
    const QColor colour(200, 37, 129);
    for (const QSize& to : {QSize(600, 450), QSize(266, 200), QSize(1, 1), QSize(1333, 7), QSize(4100, 3001)}) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(to.width()).arg(to.height()).toStdString());
        const QImage out = picture::lanczos(filled({1000, 750}, colour), to);
        ASSERT_EQ(out.size(), to);
        EXPECT_EQ(out.format(), QImage::Format_RGB32);
        EXPECT_EQ(maxDifference(out, filled(to, colour)), 0);
    }
    EXPECT_TRUE(picture::lanczos(QImage(), {10, 10}).isNull());
    EXPECT_TRUE(picture::lanczos(filled({10, 10}, Qt::red), {0, 10}).isNull());
}

TEST_F(ResampleTest, ReductionAveragesDetailFinerThanItsPixels)
{
    // One-pixel stripes reduced by three: a filter that is not widened by the
    // reduction picks stripes and shows bands; a sound one gives even grey.
    QImage stripes(900, 60, QImage::Format_RGB32);
    for (int x = 0; x < stripes.width(); ++x)
        for (int y = 0; y < stripes.height(); ++y)
            stripes.setPixel(x, y, x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    const QImage out = picture::lanczos(stripes, {300, 20});
    for (int x = 3; x < out.width() - 3; ++x)
        EXPECT_NEAR(qGray(out.pixel(x, 10)), 128, 4) << "column " << x;
}

TEST_F(ResampleTest, TransparencyStaysAndColoursNeverExceedTheirAlpha)
{
    // A hard edge between transparent and opaque red rings with Lanczos; the
    // premultiplied result must still be a valid picture.
    QImage half(400, 400, QImage::Format_ARGB32);
    half.fill(Qt::transparent);
    QPainter(&half).fillRect(200, 0, 200, 400, Qt::red);
    const QImage out = picture::lanczos(half, {133, 133});
    ASSERT_TRUE(out.hasAlphaChannel());
    EXPECT_EQ(qAlpha(out.pixel(5, 60)), 0);
    EXPECT_EQ(out.pixel(128, 60), qRgba(255, 0, 0, 255));
    for (int y = 0; y < out.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(out.constScanLine(y));
        for (int x = 0; x < out.width(); ++x)
            ASSERT_LE(std::max({qRed(row[x]), qGreen(row[x]), qBlue(row[x])}), qAlpha(row[x])) << x << "," << y;
    }
}

// Split into bands of rows worked in any order (here last first), a
// reduction and an enlargement give exactly the picture worked in one pass,
// opaque and with transparency, bands of uneven size included.
TEST(Resample, BandsInAnyOrderGiveTheSamePicture)
{
    QImage opaque(701, 389, QImage::Format_RGB32);
    for (int y = 0; y < opaque.height(); ++y)
        for (int x = 0; x < opaque.width(); ++x)
            opaque.setPixel(x, y, qRgb((x * 11) & 255, (y * 7) & 255, ((x ^ y) * 5) & 255));
    QImage clear = opaque.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < clear.height(); y += 3)
        for (int x = 0; x < clear.width(); ++x)
            clear.setPixel(x, y, qRgba(255, 0, 0, (x * 3) & 255));
    int ran = 0;
    const picture::Bands lastFirst = [&ran](int count, const std::function<void(int)>& band) {
        for (int k = count - 1; k >= 0; --k)
            band(k);
        ran = count;
    };
    for (const QImage& from : {opaque, clear})
        for (const QSize size : {QSize(173, 97), QSize(64, 510), QSize(900, 33)}) {
            ran = 0;
            EXPECT_EQ(picture::lanczos(from, size, lastFirst), picture::lanczos(from, size))
                << size.width() << "x" << size.height();
            EXPECT_EQ(ran, size.height() >= 32 ? std::min(size.height() / 16, picture::kMaxBands) : 0);
        }
}

// The filter's arithmetic is exact integer work, so the pictures it makes are
// fixed: these digests were taken from the plain one-tap-at-a-time form, and
// any faster form must make the very same pictures (reductions by odd and even
// factors, enlargements, one-pixel results, with and without transparency).
TEST(Resample, MakesExactlyThePicturesOfThePlainForm)
{
    QImage opaque(701, 389, QImage::Format_RGB32);
    for (int y = 0; y < opaque.height(); ++y)
        for (int x = 0; x < opaque.width(); ++x)
            opaque.setPixel(x, y, qRgb((x * 11 + y) & 255, (y * 7) & 255, ((x ^ y) * 5) & 255));
    QImage clear = opaque.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < clear.height(); y += 3)
        for (int x = 0; x < clear.width(); ++x)
            clear.setPixel(x, y, qRgba(255, 0, 0, (x * 3) & 255));
    const auto digest = [](const QImage& picture) {
        QCryptographicHash hash(QCryptographicHash::Md5);
        for (int y = 0; y < picture.height(); ++y)
            hash.addData(QByteArrayView(reinterpret_cast<const char*>(picture.constScanLine(y)), picture.width() * 4));
        return hash.result().toHex().left(12).toStdString();
    };
    const struct {
        bool alpha;
        QSize size;
        const char* md5;
    } cases[] = {
        {false, {600, 450}, "4e444e314ca8"}, {false, {267, 200}, "be12f454c9de"},
        {false, {173, 97}, "a8daf03a55f9"},  {false, {64, 510}, "556e3882d687"},
        {false, {900, 33}, "a47f411165b0"},  {false, {1, 1}, "5f1cdfb37ff8"},
        {false, {3, 1000}, "696f5ec6c43c"},  {true, {173, 97}, "ed8f65633c96"},
        {true, {900, 33}, "4297dbcf42e2"},   {true, {350, 194}, "139bd2765467"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(digest(picture::lanczos(c.alpha ? clear : opaque, c.size)), c.md5)
            << (c.alpha ? "alpha " : "") << c.size.width() << "x" << c.size.height();
}
