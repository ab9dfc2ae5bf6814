// Damaged and crafted JPEG files for the metadata reader, each with the result
// it must end with: the tests check the results and the work, the benchmark
// times them.
#pragma once
#include <QByteArray>
#include <QList>

#include "jpegbuilder.h"

namespace malformed {

using namespace jpegfix;

inline Tiff camera(bool intel = true)
{
    Tiff t;
    t.intel = intel;
    t.ifd0 = {asciiEntry(0x010f, "Canon"), asciiEntry(0x0110, "Canon EOS 5D"),
              shortEntry(0x0112, 6, intel), rationalEntry(0x011a, 72, 1, intel)};
    t.sub = {rationalEntry(0x829d, 28, 10, intel), shortEntry(0x8827, 400, intel)};
    return t;
}

enum class Outcome { Fields, Empty, Nothing };

struct Case {
    const char* what;
    QByteArray file;
    Outcome outcome;
    const char* make;        // expected Make when there are fields
    const char* orientation; // what the orientation reader returns
};

inline QByteArray withLength(QByteArray segmentBytes, quint16 length)
{
    segmentBytes[2] = char(length >> 8);
    segmentBytes[3] = char(length & 0xFF);
    return segmentBytes;
}

inline QList<Case> makeCases()
{
    QList<Case> list;

    // Directory links that point back at IFD0, and an offset that as a signed
    // number would point before the TIFF header, into the APP13 segment.
    {
        Tiff t = camera();
        t.ifd1 = {asciiEntry(0x0131, "thumb")};
        t.fourth = {asciiEntry(0x0131, "fourth")};
        QByteArray tiff = t.build();
        // IFD0's next link -> IFD0, SubIFD's next link -> IFD0.
        const quint32 ifd0Link = 8 + 2 + 12 * 5;
        tiff.replace(ifd0Link, 4, u32(8, true));
        const quint32 subIfd = qFromLittleEndian<quint32>(tiff.constData() + 8 + 2 + 12 * 4 + 8);
        tiff.replace(subIfd + 2 + 12 * 2, 4, u32(8, true));
        const QByteArray iptc = app13(dataset(0x5A, "Oslo"));
        list.append({"backward links", jpeg(iptc + app1(tiff)), Outcome::Fields, "Canon", "90 deg CCW"});

        Tiff back = camera();
        back.withSub = false;
        back.ifd0.append(rawEntry(0x8769, LONG, 1, u32(0xFFFFFFF0u, true)));
        list.append({"exif offset before the header", jpeg(iptc + app1(back.build())), Outcome::Fields,
                     "Canon", "90 deg CCW"});
    }

    // Component counts whose byte length does not fit the file or 32 bits.
    {
        Tiff t = camera();
        t.ifd0.append(rawEntry(0x010e, ASCII, 0xFFFFFFFFu, u32(8, true)));
        t.ifd0.append(rawEntry(0x011b, RATIONAL, 0xFFFFFFFFu, u32(8, true)));
        t.sub.append(rawEntry(0x9286, UNDEF, 0x7FFFFFFFu, u32(0, true)));
        list.append({"count 0xFFFFFFFF", jpeg(app1(t.build())), Outcome::Fields, "Canon", "90 deg CCW"});

        // A thousand entries, each a value as long as the 4 MB file.
        Tiff big = camera();
        big.withSub = false;
        big.ifd0.clear();
        for (int i = 0; i < 999; ++i)
            big.ifd0.append(rawEntry(0x010e, ASCII, 4 << 20, u32(0, true)));
        big.ifd0.append(rawEntry(0x8769, LONG, 1, u32(0, true)));
        big.tail = QByteArray(4 << 20, 'x');
        list.append({"a thousand file-sized values", jpeg(app1(big.build())), Outcome::Fields, nullptr, ""});
    }

    // Offsets past the end of the file: directories read as empty, values as
    // nothing.
    {
        Tiff t = camera();
        t.withSub = false;
        t.ifd0.prepend(rawEntry(0x0110, ASCII, 40, u32(0x7FFFFF00u, true)));
        t.ifd0.append(rawEntry(0x8769, LONG, 1, u32(0xFFFFFF00u, true)));
        list.append({"offsets past the end", jpeg(app1(t.build())), Outcome::Fields, "Canon", "90 deg CCW"});
        QByteArray farIfd0 = jpeg(app1(camera().build()));
        farIfd0.replace(2 + 4 + 6 + 4, 4, u32(0xFFFFFFF0u, true));
        list.append({"IFD0 past the end", farIfd0, Outcome::Nothing, nullptr, ""});
    }

    // Segment lengths below 2 end the walk.
    for (const quint16 length : {0, 1}) {
        list.append({length ? "APP0 length 1" : "APP0 length 0",
                     jpeg(withLength(app0(), length) + app1(camera().build())), Outcome::Empty, nullptr, ""});
        list.append({length ? "APP13 length 1" : "APP13 length 0",
                     jpeg(withLength(app13(dataset(0x78, "cap")), length) + app1(camera().build())),
                     Outcome::Empty, nullptr, ""});
    }

    // Many segments that each send the reader far: Exif segments whose
    // thousand values are as long as a segment can be, and APP13 segments
    // whose blocks claim 64 KiB of datasets.
    {
        Tiff t;
        t.withSub = false;
        for (int i = 0; i < 999; ++i)
            t.ifd0.append(rawEntry(0x010e, ASCII, 65000, u32(0, true)));
        t.ifd0.append(rawEntry(0x8769, LONG, 1, u32(0, true)));
        QByteArray iptc = app13(dataset(0x78, "cap"));
        iptc[2 + 26] = char(0xFF);
        iptc[2 + 27] = char(0xFF);
        QByteArray many;
        for (int i = 0; i < 50; ++i)
            many += app1(t.build()) + iptc;
        list.append({"50 Exif and APP13 segments", jpeg(many + QByteArray(70000, '\0')), Outcome::Fields,
                     nullptr, ""});
        QByteArray iptcs;
        for (int i = 0; i < 5000; ++i)
            iptcs += segment(0xFFE2, "x") + iptc;
        list.append({"5000 APP13 segments", jpeg(iptcs), Outcome::Fields, nullptr, ""});
    }

    // Files cut short: inside IFD0 (before ExifOffset), inside the header.
    {
        const QByteArray whole = jpeg(app1(camera().build()));
        const qsizetype ifd0 = 2 + 4 + 6 + 8;
        list.append({"cut after two IFD0 entries", whole.left(ifd0 + 2 + 24 + 5), Outcome::Nothing, nullptr, ""});
        list.append({"cut after the orientation", whole.left(ifd0 + 2 + 36), Outcome::Nothing, nullptr,
                     "90 deg CCW"});
        list.append({"cut in the TIFF header", whole.left(2 + 4 + 6 + 3), Outcome::Nothing, nullptr, ""});
        list.append({"cut in a marker", whole.left(3), Outcome::Empty, nullptr, ""});
        list.append({"SOI only", whole.left(2), Outcome::Empty, nullptr, ""});
        list.append({"empty file", QByteArray(), Outcome::Nothing, nullptr, ""});
        list.append({"all FF", QByteArray(5000, '\xFF'), Outcome::Nothing, nullptr, ""});
        list.append({"all zero", QByteArray(5000, '\0'), Outcome::Nothing, nullptr, ""});
    }

    // Other kinds of file, and XMP in the first APP1 segment.
    {
        static const char pngBytes[] = "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x10\0\0\0\x10\x08\x02\0\0\0"
                                       "\x90\x91\x68\x36\0\0\0\0IEND\xae\x42\x60\x82";
        const QByteArray png(pngBytes, sizeof pngBytes - 1);
        list.append({"PNG", png, Outcome::Nothing, nullptr, ""});
        static const char packet[] = "http://ns.adobe.com/xap/1.0/\0<?xpacket begin='' "
                                     "id='W5M0MpCehiHzreSzNTczkc9d'?><x:xmpmeta xmlns:x='adobe:ns:meta/'/>";
        const QByteArray xmp = segment(0xFFE1, QByteArray(packet, sizeof packet - 1));
        // The Exif segment is found behind the XMP one.
        list.append({"XMP before Exif", jpeg(xmp + app1(camera().build())), Outcome::Fields, "Canon", "90 deg CCW"});
    }

    // An IPTC block size larger than its segment, datasets running to the end.
    {
        QByteArray iptc = app13(dataset(0x78, "cap"));
        iptc[2 + 26] = char(0xFF); // behind the marker: the block size
        iptc[2 + 27] = char(0xFF);
        QByteArray file = jpeg(iptc);
        file.chop(40);
        list.append({"IPTC block past the end", file, Outcome::Fields, nullptr, ""});
    }
    return list;
}

inline const QList<Case>& cases()
{
    static const QList<Case> list = makeCases();
    return list;
}

} // namespace malformed
