// The rotation code and the mirror from the Exif orientation, pinned against
// ImageMagick's -auto-orient: the album's turn and mirror of a photo with any
// of the eight orientations stand it as the camera saw it. Quarter turns of a
// picture.
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <sys/stat.h>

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

TEST_F(OrientationTest, RotationCodeAndMirrorStandPhotosAsAutoOrientDoes)
{
    if (exiftool::program().isEmpty() || QStandardPaths::findExecutable("convert").isEmpty())
        GTEST_SKIP() << "exiftool or ImageMagick missing";
    const QImage img = marked(96, 64);
    const QStringList files = orientedFiles(tempPath(), img);
    ASSERT_EQ(files.size(), 8);
    // By orientation 1..8: the turn, and the mirror of the stored picture.
    const int expectedCode[] = {0, 0, 0, 2, 2, 3, 3, 1, 1};
    const ExifMirror expectedMirror[] = {ExifMirror::None,      ExifMirror::None,      ExifMirror::LeftRight,
                                         ExifMirror::None,      ExifMirror::LeftRight, ExifMirror::TopBottom,
                                         ExifMirror::None,      ExifMirror::TopBottom, ExifMirror::None};
    for (int o = 1; o <= 8; ++o) {
        SCOPED_TRACE(o);
        const int code = GetOrientation(files[o - 1]);
        EXPECT_EQ(code, expectedCode[o]);
        EXPECT_EQ(GetOrientation(files[o - 1], true), code == 1 ? 3 : code == 3 ? 1 : code);
        const ExifMirror mirror = exifMirror(files[o - 1]);
        EXPECT_EQ(mirror, expectedMirror[o]);
        const QString upright = tempPath(QStringLiteral("upright%1.png").arg(o));
        ASSERT_EQ(QProcess::execute("convert", {files[o - 1], "-auto-orient", upright}), 0);
        const QImage reference(upright);
        ASSERT_EQ(corners(reference).count('?'), 0);
        // The first code stands the photo as auto-orient does, and a user's
        // further turns turn that standing photo: the mirror goes with the
        // file, whichever code the album holds.
        for (int more = 0; more < 4; ++more) {
            SCOPED_TRACE(more);
            const int degrees = 90 * ((code + more) % 4);
            QImage turned = RotateImage(picture::readJpeg(files[o - 1]), degrees);
            mirrorBack(turned, mirror, degrees);
            const QImage wanted = more ? RotateImage(reference, 90 * more) : reference;
            EXPECT_EQ(turned.size(), wanted.size());
            EXPECT_EQ(corners(turned), corners(wanted));
        }
    }
    EXPECT_TRUE(fw::Dialogs::get().messages().isEmpty());
}

// The mirror is made in the memory the picture lies in, whatever its pixel
// size: a decode's pooled block, which the picture does not own, keeps the
// room round it for a frame.
TEST_F(OrientationTest, MirrorBackStaysInThePicturesMemory)
{
    const QImage img = marked(41, 20);
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_RGB888, QImage::Format_Grayscale8,
                                        QImage::Format_Grayscale16}) {
        SCOPED_TRACE(int(format));
        const QImage own = img.convertToFormat(format);
        for (const bool quarterTurned : {false, true}) {
            for (const ExifMirror mirror : {ExifMirror::LeftRight, ExifMirror::TopBottom}) {
                QByteArray block(reinterpret_cast<const char*>(own.constBits()), own.sizeInBytes());
                QImage lent(reinterpret_cast<uchar*>(block.data()), own.width(), own.height(), own.bytesPerLine(),
                            format);
                mirrorBack(lent, mirror, quarterTurned ? 270 : 180);
                EXPECT_EQ(lent.constBits(), reinterpret_cast<const uchar*>(block.constData()));
                // After a quarter turn the file's left and right are the picture's top and bottom.
                const bool leftRight = (mirror == ExifMirror::LeftRight) != quarterTurned;
                EXPECT_EQ(lent, own.mirrored(leftRight, !leftRight));
            }
        }
        QImage none = own;
        mirrorBack(none, ExifMirror::None, 90);
        EXPECT_EQ(none, own);
    }
    // A picture of less than a byte a pixel is mirrored too.
    QImage mono = img.convertToFormat(QImage::Format_Mono);
    mirrorBack(mono, ExifMirror::LeftRight);
    EXPECT_EQ(mono, img.convertToFormat(QImage::Format_Mono).mirrored(true, false));
    QImage empty;
    mirrorBack(empty, ExifMirror::LeftRight);
    EXPECT_TRUE(empty.isNull());
    // Nothing to read gives no mirror, quietly.
    EXPECT_EQ(exifMirror(QString()), ExifMirror::None);
    EXPECT_EQ(exifMirror(tempPath("gone.jpg")), ExifMirror::None);
    EXPECT_EQ(exifMirror(tempPath()), ExifMirror::None);
    // A pipe named like a photo is not opened: that would wait for a writer.
    const QString pipe = tempPath("pipe.jpg");
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    EXPECT_EQ(exifMirror(pipe), ExifMirror::None);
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
