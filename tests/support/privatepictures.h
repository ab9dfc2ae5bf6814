// Pictures that carry private data besides their picture, as a phone, an
// editor or a careless tool leaves it: Exif with an artist and a GPS
// position, XMP, IPTC, comments, text chunks, a JFIF thumbnail and bytes
// behind the picture's end. Each secret is a byte string of its own, so a
// test finds any of them in a written file.
#pragma once
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QList>

#include "support/quarters.h"

namespace privatepictures {

// The secrets the pictures below carry (the GPS latitude's numerator among them).
inline const QList<QByteArray>& secrets()
{
    static const QList<QByteArray> all{"SecretComment", "SecretArtist", QByteArray("\x13\x57\x24\x68", 4),
                                       "SecretXmp",     "SecretIptc",   "SecretTrailer",
                                       "SecretThumb"};
    return all;
}

// The secrets found in `bytes`.
inline QList<QByteArray> secretsIn(const QByteArray& bytes)
{
    QList<QByteArray> found;
    for (const QByteArray& s : secrets())
        if (bytes.contains(s))
            found << s;
    return found;
}

inline QByteArray encoded(const QImage& img, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(90);
    writer.write(img);
    return bytes;
}

inline QByteArray segment(uchar marker, const QByteArray& payload)
{
    const int length = int(payload.size()) + 2;
    return QByteArray(1, char(0xFF)) + char(marker) + char(length >> 8) + char(length & 0xFF) + payload;
}

// Big-endian Exif data (behind "Exif\0\0"): IFD0 with the orientation, the
// artist and a GPS position.
inline QByteArray phoneExif(int orientation)
{
    auto u16 = [](int v) { return QByteArray(1, char(v >> 8)) + char(v & 0xFF); };
    auto u32 = [&](int v) { return u16(v >> 16) + u16(v & 0xFFFF); };
    auto entry = [&](int tag, int type, int count, const QByteArray& value) {
        return u16(tag) + u16(type) + u32(count) + value.leftJustified(4, '\0');
    };
    QByteArray t = QByteArray("MM\0*", 4) + u32(8);
    t += u16(3) + entry(0x0112, 3, 1, u16(orientation)) + entry(0x013B, 2, 13, u32(50))
        + entry(0x8825, 4, 1, u32(64)) + u32(0); // ends at 50
    t += QByteArray("SecretArtist\0\0", 14);   // to 64
    t += u16(2) + entry(0x0001, 2, 2, QByteArray("N", 1)) + entry(0x0002, 5, 3, u32(94)) + u32(0); // to 94
    t += u32(0x13572468) + u32(1) + u32(30) + u32(1) + u32(0) + u32(1);
    return t;
}

// A JPEG of `img` with Exif (orientation `orientation`, artist, GPS), XMP,
// IPTC, a comment and a JFIF thumbnail, and bytes behind its end.
inline QByteArray privateJpeg(const QImage& img, int orientation = 6)
{
    const QByteArray plain = encoded(img, "jpeg");
    // Qt's JFIF header (no thumbnail) is followed by the rest of the file.
    const int afterJfif = 2 + 2 + ((uchar(plain[4]) << 8) | uchar(plain[5]));
    QByteArray jfif("JFIF\0\1\1\0\0\1\0\1", 12);
    jfif += QByteArray("\x04\x01", 2) + QByteArray("SecretThumb!", 12); // a 4 x 1 thumbnail
    return plain.left(2) + segment(0xE0, jfif) + segment(0xE1, QByteArray("Exif\0\0", 6) + phoneExif(orientation))
        + segment(0xE1, QByteArray("http://ns.adobe.com/xap/1.0/\0", 29) + "<x:xmpmeta>SecretXmp</x:xmpmeta>")
        + segment(0xED, QByteArray("Photoshop 3.0\0", 14) + "8BIM\x04\x04SecretIptc")
        + segment(0xFE, "SecretComment") + plain.mid(afterJfif) + "SecretTrailer";
}

// A PNG of `img` with text chunks and bytes behind its end.
inline QByteArray privatePng(const QImage& img)
{
    QImage texted = img;
    texted.setText(QStringLiteral("Comment"), QStringLiteral("SecretComment"));
    texted.setText(QStringLiteral("Author"), QStringLiteral("SecretArtist \u00e9\u4e2d"));
    return encoded(texted, "png") + "SecretTrailer";
}

// An animated GIF of two 1 x 1 pictures (white, then black) looping for
// ever, with a comment, an XMP block, a plain-text block and bytes behind its
// end.
inline QByteArray privateGif()
{
    QByteArray g("GIF89a\1\0\1\0\x80\0\0", 13);
    g += QByteArray("\xFF\xFF\xFF\0\0\0", 6);                              // white, black
    g += QByteArray("!\xFF\x0bNETSCAPE2.0\x03\x01\0\0\0", 19);             // loop for ever
    g += QByteArray("!\xFE\x0dSecretComment\0", 17);                        // comment
    g += QByteArray("!\xFF\x0bXMP DataXMP\x09SecretXmp\0", 25);             // XMP
    g += QByteArray("!\x01\x0c\0\0\0\0\1\0\1\0\1\1\0\1\x0cSecretArtist\0", 29); // plain text
    const QByteArray control("!\xF9\x04\0\x0a\0\0\0", 8);                   // 1/10 s
    g += control + QByteArray(",\0\0\0\0\1\0\1\0\0\x02\x02\x44\x01\0", 15); // index 0
    g += control + QByteArray(",\0\0\0\0\1\0\1\0\0\x02\x02\x4c\x01\0", 15); // index 1
    return g + ";SecretTrailer";
}

} // namespace privatepictures
