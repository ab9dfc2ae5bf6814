#include <QFile>
#include <QPainter>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/picture.h"
#include "support/fixture.h"

using PictureTest = PellivoTest;

namespace {
QImage testPattern(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.fillRect(0, 0, w, h, Qt::white);
    p.fillRect(0, 0, w / 2, h / 2, Qt::red);
    p.fillRect(w / 2, h / 2, w / 2, h / 2, Qt::blue);
    for (int i = 0; i < w; i += 7)
        p.drawLine(i, 0, w - i, h);
    return img;
}
} // namespace

TEST_F(PictureTest, TruncatedJpegStillGivesFullSizePicture)
{
    const QString path = tempPath(QStringLiteral("cut.jpg"));
    ASSERT_TRUE(picture::writeJpeg(testPattern(640, 480), path, 90));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.resize(f.size() / 2);
    f.close();
    QImage img = picture::readJpeg(path);
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.size(), QSize(640, 480));
    // The top-left quarter decoded before the cut: it is red.
    EXPECT_GT(qRed(img.pixel(10, 10)), 200);
    EXPECT_LT(qGreen(img.pixel(10, 10)), 60);
}

TEST_F(PictureTest, NonJpegAndEmptyFilesGiveNoPicture)
{
    for (const QByteArray& bytes : {QByteArray("hello, this is text\n"), QByteArray(), QByteArray("\xFF\xD8\xFF")}) {
        const QString path = tempPath(QStringLiteral("fake.jpg"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        EXPECT_TRUE(picture::readJpeg(path).isNull());
        EXPECT_TRUE(picture::read(path).isNull());
    }
    EXPECT_TRUE(picture::readJpeg(tempPath(QStringLiteral("missing.jpg"))).isNull());
}

TEST_F(PictureTest, QualityChangesSizeAndDctScaledDecode)
{
    const QImage img = testPattern(800, 600);
    const QByteArray low = picture::encodeJpeg(img, 10);
    const QByteArray high = picture::encodeJpeg(img, 95);
    ASSERT_FALSE(low.isEmpty());
    EXPECT_LT(low.size() * 3, high.size());

    EXPECT_EQ(picture::readJpegData(high).size(), QSize(800, 600));
    // The smallest DCT scale at or above the target: 800x600 for 100x75 is 1/8.
    EXPECT_EQ(picture::readJpegData(high, QSize(100, 75)).size(), QSize(100, 75));
    EXPECT_EQ(picture::readJpegData(high, QSize(101, 75)).size(), QSize(200, 150));
    EXPECT_EQ(picture::readJpegData(high, QSize(501, 10)).size(), QSize(600, 450));
}

TEST_F(PictureTest, PngReadAndHeaderSize)
{
    const QString path = tempPath(QStringLiteral("a.png"));
    ASSERT_TRUE(testPattern(33, 21).save(path));
    EXPECT_EQ(picture::read(path).size(), QSize(33, 21));
    EXPECT_EQ(picture::headerSize(path), QSize(33, 21));
}

TEST_F(PictureTest, RotateIsCounterClockwise)
{
    QImage img(4, 2, QImage::Format_RGB32);
    img.fill(Qt::white);
    img.setPixel(3, 0, qRgb(255, 0, 0)); // top-right corner
    const QImage r90 = picture::rotate(img, 90);
    EXPECT_EQ(r90.size(), QSize(2, 4));
    EXPECT_EQ(r90.pixel(0, 0), qRgb(255, 0, 0)); // top-right goes to top-left
    const QImage r270 = picture::rotate(img, 270);
    EXPECT_EQ(r270.pixel(1, 3), qRgb(255, 0, 0));
    EXPECT_EQ(picture::rotate(img, 180).pixel(0, 1), qRgb(255, 0, 0));
    EXPECT_EQ(picture::invert(img).pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(picture::brightness(img, -55).pixel(0, 0), qRgb(200, 200, 200));
    EXPECT_EQ(picture::scale(img, 8, 4).size(), QSize(8, 4));
}

// An encode stopped part-way (a cancelled build) gives nothing and frees only
// what it made, wherever in the picture the stop comes: once the output had
// outgrown its first buffer, an earlier encoder freed a buffer that was
// already gone and brought the program down.
TEST_F(PictureTest, EncodeStoppedAnywhereGivesNothingAndEndsCleanly)
{
    QImage noise(1600, 1200, QImage::Format_RGB32);
    quint32 seed = 12345;
    for (int y = 0; y < noise.height(); ++y) {
        auto* row = reinterpret_cast<quint32*>(noise.scanLine(y));
        for (int x = 0; x < noise.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            row[x] = 0xFF000000u | (seed >> 8);
        }
    }
    const QByteArray whole = picture::encodeJpeg(noise, 95);
    ASSERT_GT(whole.size(), 1 << 20); // far past any first buffer
    EXPECT_EQ(picture::readJpegData(whole).size(), noise.size());

    // The stop comes from another thread, as the build's does, at a spread of
    // moments from before the first row to after the last.
    int stopped = 0;
    for (int wait = 0; wait < 40; ++wait) {
        std::atomic<bool> stop{false};
        std::thread stopper([&stop, wait] {
            std::this_thread::sleep_for(std::chrono::microseconds(wait * 500));
            stop = true;
        });
        const QByteArray out = picture::encodeJpeg(noise, 95, &stop);
        stopper.join();
        if (out.isEmpty())
            ++stopped;
        else
            EXPECT_EQ(out, whole) << "an encode that was not stopped is whole";
    }
    EXPECT_GT(stopped, 0);
}

// A decode that writes into a spent picture's memory gives exactly what a
// fresh decode gives, also for a cut file whose missing rows the old picture
// would otherwise show through; a spent picture of another size is not used.
TEST_F(PictureTest, DecodingIntoSpentMemoryLeavesNothingOfTheOldPicture)
{
    const QString whole = tempPath(QStringLiteral("whole.jpg"));
    const QString cut = tempPath(QStringLiteral("cut.jpg"));
    ASSERT_TRUE(picture::writeJpeg(testPattern(640, 480), whole, 90));
    ASSERT_TRUE(QFile::copy(whole, cut));
    QFile f(cut);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.resize(f.size() / 3);
    f.close();

    for (const QString& path : {whole, cut}) {
        for (const QSize spentSize : {QSize(640, 480), QSize(320, 240), QSize(480, 640)}) {
            QImage spent(spentSize, QImage::Format_RGB32);
            spent.fill(Qt::green);
            const uchar* memory = spent.constBits();
            picture::Decode how;
            how.reuse = std::move(spent);
            const QImage decoded = picture::readJpeg(path, how);
            EXPECT_EQ(decoded, picture::readJpeg(path)) << path.toStdString() << " " << spentSize.width();
            EXPECT_EQ(decoded.constBits() == memory, spentSize == QSize(640, 480));
            EXPECT_TRUE(how.reuse.isNull()); // taken or let go, never kept
        }
    }
}

// A JPEG turned while it decodes gives exactly the picture decoded and then
// turned, at full size and DCT-reduced, for a whole and a cut file (whose
// missing rows are grey wherever the turn puts them), with and without room
// round it; sides that are no multiple of the decoder's strip included.
TEST_F(PictureTest, TurningWhileDecodingGivesTheTurnedPicture)
{
    const QString whole = tempPath(QStringLiteral("whole.jpg"));
    const QString cut = tempPath(QStringLiteral("cut.jpg"));
    ASSERT_TRUE(picture::writeJpeg(testPattern(637, 371), whole, 90));
    ASSERT_TRUE(QFile::copy(whole, cut));
    QFile f(cut);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.resize(f.size() / 3);
    f.close();

    for (const QString& path : {whole, cut})
        for (const QSize atLeast : {QSize(), QSize(150, 90)})
            for (int turn : {0, 90, 180, 270, -90})
                for (int margin : {0, 5}) {
                    const QImage straight = picture::readJpeg(path, atLeast);
                    picture::Decode how;
                    if (atLeast.isValid())
                        how.atLeast = [atLeast](QSize) { return atLeast; };
                    how.turn = turn;
                    how.margin = margin;
                    const QImage turned = picture::readJpeg(path, how);
                    EXPECT_TRUE(how.turned);
                    EXPECT_EQ(how.fileSize, QSize(637, 371));
                    EXPECT_EQ(turned, picture::rotate(straight, turn))
                        << path.toStdString() << " " << atLeast.width() << " " << turn << " " << margin;
                }
}
