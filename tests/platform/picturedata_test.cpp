// A picture file's bytes without what is not its picture: the secrets are
// gone, the picture shows as before (pixels, frames, loops, how it stands,
// its colours), a file holding nothing else stays byte for byte, and a
// broken or hostile file is read within its bytes.
#include <QBuffer>
#include <QColorSpace>
#include <QFile>
#include <QImageReader>

#include "platform/picturedata.h"
#include "support/fixture.h"
#include "support/privatepictures.h"

using PictureData = PellivoTest;

namespace {

// What a viewer takes from picture bytes.
struct Shown {
    QImage first;
    int frames = 0, loops = 0;
    QImageIOHandler::Transformations standing;
    QColorSpace colours;
};

Shown shown(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(false);
    Shown s;
    s.standing = reader.transformation();
    s.frames = reader.imageCount();
    s.loops = reader.loopCount();
    s.first = reader.read();
    s.colours = s.first.colorSpace();
    return s;
}

QByteArray fixture(const QString& relative)
{
    QFile f(QStringLiteral(PELLIVO_TEST_SOURCE_DIR "/fixtures/") + relative);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct Sample {
    const char* name;
    QByteArray bytes;
    QList<QByteArray> secrets; // what the file carries besides its picture
    QByteArray end;            // how the picture's data ends
};

QList<Sample> privateSamples()
{
    using namespace privatepictures;
    const QImage img = quarters(64, 48);
    return {
        {"JPEG from a phone", privateJpeg(img, 6), secrets(), "\xFF\xD9"},
        {"JPEG standing as stored", privateJpeg(img, 1), secrets(), "\xFF\xD9"},
        {"PNG", privatePng(img), {"SecretComment", "SecretArtist", "SecretTrailer"}, QByteArray("IEND\xAE\x42\x60\x82", 8)},
        {"animated GIF", privateGif(), {"SecretComment", "SecretXmp", "SecretArtist", "SecretTrailer"}, ";"},
        // A camera's own file: Intel byte order, a thumbnail in its Exif, IPTC.
        {"camera JPEG", fixture(QStringLiteral("metadata/camera-intel.jpg")), {"Canon", "Bergen", "A caption"},
         "\xFF\xD9"},
    };
}

} // namespace

TEST_F(PictureData, OnlyThePictureStaysAndShowsAsBefore)
{
    for (const Sample& s : privateSamples()) {
        SCOPED_TRACE(s.name);
        ASSERT_FALSE(s.bytes.isEmpty());
        for (const QByteArray& secret : s.secrets)
            ASSERT_TRUE(s.bytes.contains(secret)) << secret.toStdString();
        const QByteArray bare = picturedata::withoutMetadata(s.bytes);
        for (const QByteArray& secret : s.secrets)
            EXPECT_FALSE(bare.contains(secret)) << secret.toStdString();
        EXPECT_TRUE(bare.endsWith(s.end));
        // A JPEG thumbnail is a picture of its own inside the file.
        EXPECT_EQ(bare.count(QByteArray("\xFF\xD8", 2)), s.end == "\xFF\xD9" ? 1 : 0);

        const Shown before = shown(s.bytes), after = shown(bare);
        ASSERT_FALSE(before.first.isNull());
        EXPECT_EQ(after.first, before.first);
        EXPECT_EQ(after.frames, before.frames);
        EXPECT_EQ(after.loops, before.loops);
        EXPECT_EQ(after.standing, before.standing);
        EXPECT_EQ(after.colours, before.colours);
    }
    // The samples show what they should: a phone's turn, an animation.
    const QList<Sample> samples = privateSamples();
    EXPECT_EQ(shown(picturedata::withoutMetadata(samples[0].bytes)).standing, QImageIOHandler::TransformationRotate90);
    EXPECT_EQ(shown(picturedata::withoutMetadata(samples[4].bytes)).standing, QImageIOHandler::TransformationRotate90);
    const Shown gif = shown(picturedata::withoutMetadata(samples[3].bytes));
    EXPECT_EQ(gif.frames, 2);
    EXPECT_EQ(gif.loops, -1);
}

// What shows a picture is never dropped: a file that holds nothing else comes
// out byte for byte (Qt's own JPEG with an ICC profile, an indexed PNG with
// transparency and colour chunks, a YCCK JPEG whose Adobe marker tells its
// colours apart from CMYK).
TEST_F(PictureData, AFileHoldingOnlyItsPictureStaysByteForByte)
{
    using privatepictures::encoded;
    QImage icc = quarters(40, 30);
    icc.setColorSpace(QColorSpace::SRgb);
    QImage indexed = quarters(40, 30).convertToFormat(QImage::Format_Indexed8);
    indexed.setColor(0, qRgba(255, 0, 0, 0));
    indexed.setColorSpace(QColorSpace(QColorSpace::Primaries::SRgb, 2.2f));
    const struct {
        const char* name;
        QByteArray bytes;
    } clean[] = {
        {"JPEG with ICC profile", encoded(icc, "jpeg")},
        {"PNG with transparency and gamma", encoded(indexed, "png")},
        {"YCCK JPEG", fixture(QStringLiteral("platform/ycck.jpg"))},
        {"GIF", QByteArray("GIF89a\1\0\1\0\x80\0\0\xFF\xFF\xFF\0\0\0,\0\0\0\0\1\0\1\0\0\x02\x02\x44\x01\0;", 35)},
    };
    for (const auto& c : clean) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.bytes.isEmpty());
        ASSERT_FALSE(shown(c.bytes).first.isNull());
        EXPECT_EQ(picturedata::withoutMetadata(c.bytes), c.bytes);
    }
    EXPECT_TRUE(shown(clean[0].bytes).colours.isValid());
}

// Cut at any byte or with any byte changed, a file is read within its bytes;
// what comes out is never more than the file and a small Exif block.
TEST_F(PictureData, BrokenFilesAreReadWithinTheirBytes)
{
    for (const Sample& s : privateSamples()) {
        SCOPED_TRACE(s.name);
        for (qsizetype cut = 0; cut <= s.bytes.size(); ++cut) {
            const QByteArray part = s.bytes.left(cut);
            EXPECT_LE(picturedata::withoutMetadata(part).size(), part.size() + 40) << cut;
        }
        for (qsizetype at = 0; at < s.bytes.size(); ++at) {
            for (const char b : {'\0', '\xFF', '\x7F'}) {
                QByteArray changed = s.bytes;
                changed[at] = b;
                EXPECT_LE(picturedata::withoutMetadata(changed).size(), changed.size() + 40) << at;
            }
        }
    }
    // Lengths that point past the file, and bytes that are no picture.
    const QByteArray hostile[] = {
        QByteArray("\xFF\xD8\xFF\xE1\xFF\xFF" "Exif", 10),
        QByteArray("\xFF\xD8\xFF\xE1\x00\x01", 6),
        QByteArray("\xFF\xD8\xFF\xDA\x00\x08\1\1\0\0\x3f\0\xFF\xFF\xFF", 15),
        QByteArray("\x89PNG\r\n\x1a\n\xFF\xFF\xFF\xFFIHDR", 16),
        QByteArray("GIF89a\1\0\1\0\x87\0\0", 13),
        QByteArray("GIF89a\1\0\1\0\0\0\0!\xFF\x0bNETSCAPE", 24),
        QByteArray("GIF89a\1\0\1\0\0\0\0,\0\0\0\0\1\0\1\0\x87", 23),
    };
    for (const QByteArray& h : hostile)
        EXPECT_LE(picturedata::withoutMetadata(h).size(), h.size() + 1) << h.toHex().toStdString();
    EXPECT_TRUE(picturedata::withoutMetadata("not a picture at all").isEmpty());
    EXPECT_TRUE(picturedata::withoutMetadata(QByteArray()).isEmpty());
}
