// The rotation code from the Exif orientation, pinned against ImageMagick's
// -auto-orient: the album's turn of a photo with orientation 6 or 8 stands it
// upright. Quarter turns of a picture.
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>

#include "exiftool.h"
#include "framework/dialogs.h"
#include "platform/picture.h"
#include "support/fixture.h"
#include "watermark/orientation.h"

using OrientationTest = PellivoTest;

namespace {

// A picture that shows every turn and mirror: red top-left, blue bottom-right,
// green top-right, on white.
QImage marked(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.fillRect(0, 0, w / 2, h / 2, Qt::red);
    p.fillRect(w / 2, 0, w - w / 2, h / 2, Qt::green);
    p.fillRect(w / 2, h / 2, w - w / 2, h - h / 2, Qt::blue);
    return img;
}

// The colour at each corner, one letter each: r, g, b, w (white) or ?.
QString corners(const QImage& img)
{
    auto letter = [&](int x, int y) {
        const QRgb c = img.pixel(x, y);
        if (qRed(c) > 180 && qGreen(c) < 90 && qBlue(c) < 90) return 'r';
        if (qGreen(c) > 150 && qRed(c) < 90 && qBlue(c) < 90) return 'g';
        if (qBlue(c) > 180 && qRed(c) < 90 && qGreen(c) < 90) return 'b';
        if (qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) > 200) return 'w';
        return '?';
    };
    const int w = img.width() - 4, h = img.height() - 4;
    return QString() + letter(3, 3) + letter(w, 3) + letter(w, h) + letter(3, h);
}

// JPEG files with Exif orientations 1 to 8, written by exiftool.
QStringList orientedFiles(const QString& dir, const QImage& img)
{
    QStringList files;
    QList<QStringList> commands;
    for (int o = 1; o <= 8; ++o) {
        const QString path = dir + QStringLiteral("/o%1.jpg").arg(o);
        if (!picture::writeJpeg(img, path, 95))
            return {};
        files.append(path);
        commands.append({QStringLiteral("-Orientation#=%1").arg(o), path});
    }
    return exiftool::write(commands) ? files : QStringList();
}

} // namespace

TEST_F(OrientationTest, RotationCodeStandsPhotosUprightAsAutoOrientDoes)
{
    if (exiftool::program().isEmpty() || QStandardPaths::findExecutable("convert").isEmpty())
        GTEST_SKIP() << "exiftool or ImageMagick missing";
    const QImage img = marked(96, 64);
    const QStringList files = orientedFiles(tempPath(), img);
    ASSERT_EQ(files.size(), 8);
    // 5 and 7 take the quarter turn of 8 and 6: upright in size, still mirrored.
    const int expected[] = {0, 0, 0, 2, 0, 1, 3, 3, 1}; // by orientation 1..8
    for (int o = 1; o <= 8; ++o) {
        SCOPED_TRACE(o);
        const int code = GetOrientation(files[o - 1]);
        EXPECT_EQ(code, expected[o]);
        EXPECT_EQ(GetOrientation(files[o - 1], true), code == 1 ? 3 : code == 3 ? 1 : code);
        if (o != 3 && o != 5 && o != 6 && o != 7 && o != 8)
            continue;
        const QString upright = tempPath(QStringLiteral("upright%1.png").arg(o));
        ASSERT_EQ(QProcess::execute("convert", {files[o - 1], "-auto-orient", upright}), 0);
        const QImage reference(upright);
        const QImage turned = RotateImage(picture::readJpeg(files[o - 1]), 90 * code);
        EXPECT_EQ(turned.size(), reference.size());
        if (o == 5 || o == 7)
            continue; // the mirror stays
        EXPECT_EQ(corners(turned), corners(reference));
        EXPECT_EQ(corners(reference).count('?'), 0);
    }
    EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty());
}

TEST_F(OrientationTest, FilesWithoutOrientationGiveNoTurn)
{
    EXPECT_EQ(GetOrientation(QString()), 0);
    const QString plain = tempPath("plain.jpg");
    ASSERT_TRUE(picture::writeJpeg(marked(32, 32), plain, 80));
    EXPECT_EQ(GetOrientation(plain), 0);
    const QString text = tempPath("note.txt");
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a picture at all");
    f.close();
    EXPECT_EQ(GetOrientation(text), 0);
    EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty());

    // A file that has gone: the reader's message, once, and no turn.
    EXPECT_EQ(GetOrientation(tempPath("gone.jpg")), 0);
    EXPECT_EQ(fw::Dialogs::get().messages(), QStringList{"Error in ProcessHeader_orienation"});
}

TEST_F(OrientationTest, RotateImageTurnsCounterClockwise)
{
    const QImage img = marked(40, 20);
    const QImage before = img.copy();
    const QImage quarter = RotateImage(img, 90);
    EXPECT_EQ(quarter.size(), QSize(20, 40));
    EXPECT_EQ(corners(quarter), "gbwr"); // the top-right corner moved to the top-left
    EXPECT_EQ(corners(RotateImage(img, 180)), "bwrg");
    EXPECT_EQ(RotateImage(img, 270).size(), QSize(20, 40));
    EXPECT_EQ(corners(RotateImage(img, 270)), "wrgb");
    EXPECT_EQ(img, before);

    EXPECT_TRUE(RotateImage(QImage(), 90).isNull());
    EXPECT_EQ(fw::Dialogs::get().messages(), QStringList{"Error in WaterVars.RotateImage"});
}
