// Builds the bytes of small JPEG files with Exif directories and IPTC datasets
// for the metadata tests: both byte orders, offsets worked out, and any field
// overridable so that malformed files are easy to write. Qt Core only.
#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QtEndian>

namespace jpegfix {

inline QByteArray u16(quint16 v, bool intel)
{
    char b[2];
    intel ? qToLittleEndian(v, b) : qToBigEndian(v, b);
    return QByteArray(b, 2);
}
inline QByteArray u32(quint32 v, bool intel)
{
    char b[4];
    intel ? qToLittleEndian(v, b) : qToBigEndian(v, b);
    return QByteArray(b, 4);
}

enum Type : quint16 { BYTE = 1, ASCII = 2, SHORT = 3, LONG = 4, RATIONAL = 5, UNDEF = 7,
                      SRATIONAL = 10 };

// One directory entry. `data` is the value in file order; when it is longer
// than 4 bytes the builder stores it behind the directory and puts its offset
// in the value field, unless `field` is given.
struct Entry {
    quint16 tag = 0;
    quint16 type = 0;
    quint32 count = 0;
    QByteArray data;
    QByteArray field; // 4 bytes that replace the value field when not empty
};

inline Entry shortEntry(quint16 tag, quint16 v, bool intel)
{
    return {tag, SHORT, 1, u16(v, intel) + QByteArray(2, '\0'), {}};
}
inline Entry longEntry(quint16 tag, quint32 v, bool intel)
{
    return {tag, LONG, 1, u32(v, intel), {}};
}
inline Entry rationalEntry(quint16 tag, qint64 num, qint64 den, bool intel, bool isSigned = false)
{
    return {tag, quint16(isSigned ? SRATIONAL : RATIONAL), 1,
            u32(quint32(num), intel) + u32(quint32(den), intel), {}};
}
inline Entry asciiEntry(quint16 tag, const QByteArray& text)
{
    QByteArray d = text + '\0';
    return {tag, ASCII, quint32(d.size()), d, {}};
}
// An entry whose value field holds `field` as it stands (an offset, a count).
inline Entry rawEntry(quint16 tag, quint16 type, quint32 count, const QByteArray& field)
{
    return {tag, type, count, {}, field};
}

// A TIFF structure: IFD0, optionally the Exif sub-directory (its offset
// entry is added to IFD0 automatically), IFD1 and a fourth directory reached
// through the sub-directory's link.
struct Tiff {
    bool intel = true;
    QList<Entry> ifd0;
    QList<Entry> sub;
    bool withSub = true;
    QList<Entry> ifd1;
    QList<Entry> fourth;
    QByteArray tail; // bytes after everything else (a thumbnail)
    quint32 gap = 0;  // unused bytes between the header and IFD0

    QByteArray build() const
    {
        const bool hasIfd1 = !ifd1.isEmpty();
        const bool hasFourth = !fourth.isEmpty();
        QList<Entry> first = ifd0;
        if (withSub)
            first.append(longEntry(0x8769, 0, intel)); // patched below
        auto dataSize = [](const QList<Entry>& dir) {
            qsizetype n = 0;
            for (const Entry& e : dir)
                if (e.field.isEmpty() && e.data.size() > 4)
                    n += e.data.size() + (e.data.size() & 1);
            return n;
        };
        auto dirSize = [&](const QList<Entry>& dir) { return 2 + 12 * dir.size() + 4 + dataSize(dir); };
        const quint32 at0 = 8 + gap;
        const quint32 atSub = at0 + dirSize(first);
        const quint32 at1 = atSub + (withSub ? dirSize(sub) : 0);
        const quint32 at4 = at1 + (hasIfd1 ? dirSize(ifd1) : 0);
        if (withSub)
            first.last() = longEntry(0x8769, atSub, intel);

        QByteArray out = intel ? QByteArray("II*\0", 4) : QByteArray("MM\0*", 4);
        out += u32(at0, intel);
        out += QByteArray(gap, '\xEE');
        auto writeDir = [&](const QList<Entry>& dir, quint32 at, quint32 link) {
            Q_ASSERT(quint32(out.size()) == at);
            QByteArray entries = u16(quint16(dir.size()), intel);
            QByteArray data;
            const quint32 dataAt = at + 2 + 12 * dir.size() + 4;
            for (const Entry& e : dir) {
                entries += u16(e.tag, intel) + u16(e.type, intel) + u32(e.count, intel);
                if (!e.field.isEmpty()) {
                    entries += e.field;
                } else if (e.data.size() > 4) {
                    entries += u32(dataAt + data.size(), intel);
                    data += e.data;
                    if (data.size() & 1)
                        data += '\0';
                } else {
                    entries += e.data.leftJustified(4, '\0');
                }
            }
            out += entries + u32(link, intel) + data;
        };
        writeDir(first, at0, hasIfd1 ? at1 : 0);
        if (withSub)
            writeDir(sub, atSub, hasFourth ? at4 : 0);
        if (hasIfd1)
            writeDir(ifd1, at1, 0);
        if (hasFourth)
            writeDir(fourth, at4, 0);
        return out + tail;
    }
};

inline QByteArray segment(quint16 marker, const QByteArray& body)
{
    return u16(marker, false) + u16(quint16(body.size() + 2), false) + body;
}

inline QByteArray app1(const QByteArray& tiff)
{
    return segment(0xFFE1, QByteArray("Exif\0\0", 6) + tiff);
}

inline QByteArray app0()
{
    // JFIF, 1.01, no density, no thumbnail: length 16.
    return segment(0xFFE0, QByteArray("JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 14));
}

// One IPTC-NAA dataset of record 2.
inline QByteArray dataset(quint8 number, const QByteArray& value, quint8 record = 2)
{
    return QByteArray(1, '\x1C') + char(record) + char(number) + u16(quint16(value.size()), false)
           + value;
}

// A Photoshop APP13 segment whose first resource is the IPTC block.
inline QByteArray app13(const QByteArray& datasets)
{
    QByteArray body("Photoshop 3.0\0", 14);
    body += "8BIM";
    body += u16(0x0404, false);
    body += QByteArray(2, '\0'); // empty name, padded
    body += u32(quint32(datasets.size()), false);
    body += datasets;
    if (datasets.size() & 1)
        body += '\0';
    return segment(0xFFED, body);
}

// Stand-in image data: quantisation table, start of scan, entropy bytes, EOI.
inline QByteArray imageData()
{
    QByteArray d = segment(0xFFDB, QByteArray(65, '\x01'));
    d += segment(0xFFDA, QByteArray(10, '\0'));
    d += QByteArray(64, '\x5A');
    d += QByteArray("\xFF\xD9", 2);
    return d;
}

inline QByteArray jpeg(const QByteArray& segments)
{
    return QByteArray("\xFF\xD8", 2) + segments + imageData();
}

} // namespace jpegfix
