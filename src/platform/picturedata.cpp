#include "platform/picturedata.h"

#include <QByteArrayView>
#include <array>
#include <cstring>

#include "platform/picture.h"

namespace picturedata {

namespace {

// ---- Exif orientation ----

// The orientation (2 to 8) in the TIFF data `tiff` (a JPEG's Exif block
// behind its "Exif\0\0", a PNG's eXIf chunk), or 0 for none, 1 or one that
// cannot be read.
int tiffOrientation(QByteArrayView tiff)
{
    const qsizetype n = tiff.size();
    if (n < 8)
        return 0;
    const bool intel = tiff.startsWith(QByteArrayView("II*\0", 4));
    if (!intel && !tiff.startsWith(QByteArrayView("MM\0*", 4)))
        return 0;
    const auto byte = [&](qsizetype at) { return quint32(uchar(tiff[at])); };
    const auto u16 = [&](qsizetype at) {
        return intel ? byte(at) | byte(at + 1) << 8 : byte(at) << 8 | byte(at + 1);
    };
    const auto u32 = [&](qsizetype at) {
        return intel ? u16(at) | u16(at + 2) << 16 : u16(at) << 16 | u16(at + 2);
    };
    const qint64 ifd = u32(4);
    if (ifd < 8 || ifd + 2 > n)
        return 0;
    const quint32 count = u16(ifd);
    for (quint32 i = 0; i < count; ++i) {
        const qint64 at = ifd + 2 + 12 * qint64(i);
        if (at + 12 > n)
            return 0;
        if (u16(at) != 0x0112)
            continue;
        // A SHORT of count 1, its value in the first bytes of the field.
        const quint32 value = u16(at + 8);
        return u16(at + 2) == 3 && u32(at + 4) == 1 && value >= 2 && value <= 8 ? int(value) : 0;
    }
    return 0;
}

// TIFF data holding an orientation and nothing else.
QByteArray orientationTiff(int orientation)
{
    static const char head[] = {'M', 'M', 0, 42, 0, 0, 0, 8,  // byte order, magic, IFD0 at 8
                                0, 1,                          // one entry
                                0x01, 0x12, 0, 3, 0, 0, 0, 1}; // Orientation, SHORT, count 1
    QByteArray tiff(head, sizeof head);
    tiff.append(char(0)).append(char(orientation)).append(2, '\0'); // the value, padded
    tiff.append(4, '\0');                                           // no next IFD
    return tiff;
}

quint32 be32(const char* p)
{
    return quint32(uchar(p[0])) << 24 | quint32(uchar(p[1])) << 16 | quint32(uchar(p[2])) << 8 | uchar(p[3]);
}

void appendBe16(QByteArray& out, quint32 v)
{
    out.append(char(v >> 8)).append(char(v));
}

void appendBe32(QByteArray& out, quint32 v)
{
    appendBe16(out, v >> 16);
    appendBe16(out, v & 0xFFFF);
}

// ---- JPEG ----

void appendSegment(QByteArray& out, uchar marker, QByteArrayView payload)
{
    out.append(char(0xFF)).append(char(marker));
    appendBe16(out, quint32(payload.size() + 2));
    out.append(payload);
}

// Where the entropy-coded data from `at` ends: at the next marker that is no
// restart marker (a 0xFF followed by 0 is a data byte), or at the file's end.
qsizetype entropyEnd(const QByteArray& in, qsizetype at)
{
    const qsizetype n = in.size();
    while (at < n) {
        const void* ff = std::memchr(in.constData() + at, 0xFF, size_t(n - at));
        if (!ff)
            return n;
        at = static_cast<const char*>(ff) - in.constData();
        if (at + 1 >= n)
            return n;
        const uchar next = uchar(in[at + 1]);
        if (next != 0x00 && !(next >= 0xD0 && next <= 0xD7))
            return at;
        at += 2;
    }
    return n;
}

QByteArray jpegData(const QByteArray& in)
{
    constexpr uchar kSOS = 0xDA, kEOI = 0xD9, kSOI = 0xD8, kAPP0 = 0xE0, kAPP1 = 0xE1, kAPP2 = 0xE2,
                    kAPP14 = 0xEE, kCOM = 0xFE;
    const qsizetype n = in.size();
    QByteArray out;
    out.reserve(n);
    out.append(in.constData(), 2);
    qsizetype pos = 2;
    bool jfif = false, exif = false;
    for (;;) {
        // To the next marker. Bytes that are none are dropped, as the decoder
        // passes over them; 0xFF fill bytes before a marker too.
        while (pos < n && uchar(in[pos]) != 0xFF)
            ++pos;
        while (pos < n && uchar(in[pos]) == 0xFF)
            ++pos;
        if (pos >= n)
            return out;
        const uchar marker = uchar(in[pos++]);
        if (marker == 0x00)
            continue;
        if (marker == kEOI) {
            out.append(char(0xFF)).append(char(kEOI));
            return out; // what follows the end is no part of the picture
        }
        if (marker == kSOI)
            return out; // a second picture starts: not this one's
        if ((marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            out.append(char(0xFF)).append(char(marker));
            continue;
        }
        if (pos + 2 > n)
            return out;
        const qsizetype length = qsizetype(uchar(in[pos])) << 8 | uchar(in[pos + 1]);
        if (length < 2 || pos + length > n)
            return out;
        const QByteArrayView payload(in.constData() + pos + 2, length - 2);
        pos += length;
        if (marker == kAPP0) {
            // JFIF: version, units and density; a thumbnail behind them goes.
            if (!jfif && payload.size() >= 14 && payload.startsWith(QByteArrayView("JFIF\0", 5))) {
                jfif = true;
                QByteArray header = payload.first(12).toByteArray();
                header.append(2, '\0');
                appendSegment(out, kAPP0, header);
            }
        } else if (marker == kAPP1) {
            if (!exif && payload.startsWith(QByteArrayView("Exif\0\0", 6))) {
                exif = true;
                if (const int orientation = tiffOrientation(payload.sliced(6)))
                    appendSegment(out, kAPP1, QByteArray("Exif\0\0", 6) + orientationTiff(orientation));
            }
        } else if (marker == kAPP2) {
            if (payload.startsWith(QByteArrayView("ICC_PROFILE\0", 12)))
                appendSegment(out, kAPP2, payload);
        } else if (marker == kAPP14) {
            // Adobe: tells RGB from YCbCr, and how CMYK is stored.
            if (payload.size() >= 12 && payload.startsWith("Adobe"))
                appendSegment(out, kAPP14, payload.first(12));
        } else if ((marker > kAPP0 && marker <= 0xEF) || marker == kCOM) {
            // Application data and comments: nothing a viewer shows.
        } else {
            out.append(char(0xFF)).append(char(marker));
            out.append(in.constData() + pos - length, length);
            if (marker == kSOS) {
                const qsizetype end = entropyEnd(in, pos);
                out.append(in.constData() + pos, end - pos);
                pos = end;
            }
        }
    }
}

// ---- PNG ----

const char kPngSignature[] = "\x89PNG\r\n\x1a\n";

quint32 crc32(QByteArrayView bytes)
{
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    quint32 c = 0xFFFFFFFFu;
    for (const char b : bytes)
        c = table[(c ^ uchar(b)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void appendChunk(QByteArray& out, const char* type, const QByteArray& data)
{
    appendBe32(out, quint32(data.size()));
    const QByteArray typed = QByteArray(type, 4) + data;
    out.append(typed);
    appendBe32(out, crc32(typed));
}

// The ancillary chunks that change how the picture shows.
bool showsInPicture(QByteArrayView type)
{
    static const char* const kept[] = {"tRNS", "gAMA", "cHRM", "sRGB", "iCCP", "sBIT", "bKGD",
                                       "pHYs", "cICP", "mDCv", "cLLi", "acTL", "fcTL", "fdAT"};
    for (const char* k : kept)
        if (type == QByteArrayView(k, 4))
            return true;
    return false;
}

QByteArray pngData(const QByteArray& in)
{
    const qsizetype n = in.size();
    QByteArray out;
    out.reserve(n);
    out.append(in.constData(), 8);
    qsizetype pos = 8;
    bool exif = false;
    while (pos + 12 <= n) {
        const qint64 length = be32(in.constData() + pos);
        if (length > n - pos - 12)
            break; // runs past the file's end
        const QByteArrayView type(in.constData() + pos + 4, 4);
        const QByteArrayView data(in.constData() + pos + 8, length);
        const qsizetype whole = 12 + length;
        // The fifth bit of the first letter marks an ancillary chunk.
        const bool critical = !(uchar(type[0]) & 0x20);
        if (critical || showsInPicture(type)) {
            out.append(in.constData() + pos, whole);
        } else if (type == QByteArrayView("eXIf", 4) && !exif) {
            exif = true;
            if (const int orientation = tiffOrientation(data))
                appendChunk(out, "eXIf", orientationTiff(orientation));
        }
        pos += whole;
        if (type == QByteArrayView("IEND", 4))
            break; // what follows the end is no part of the picture
    }
    return out;
}

// ---- GIF ----

// Where the data sub-blocks from `at` end (behind their empty block), or -1
// when they run past the file's end.
qsizetype subBlocksEnd(const QByteArray& in, qsizetype at)
{
    const qsizetype n = in.size();
    while (at < n) {
        const int size = uchar(in[at]);
        ++at;
        if (size == 0)
            return at;
        at += size;
    }
    return -1;
}

// The size of a colour table that the packed fields byte `packed` declares.
qsizetype colourTableSize(uchar packed)
{
    return packed & 0x80 ? qsizetype(3) << ((packed & 7) + 1) : 0;
}

QByteArray gifData(const QByteArray& in)
{
    const qsizetype n = in.size();
    // Header, logical screen and the global colour table.
    qsizetype pos = 13;
    if (n < pos)
        return {};
    pos += colourTableSize(uchar(in[10]));
    if (pos > n)
        return {};
    QByteArray out = in.first(pos);
    while (pos < n) {
        const uchar block = uchar(in[pos]);
        if (block == 0x2C) { // an image: descriptor, local colour table, code size, data
            if (pos + 10 > n)
                break;
            const qsizetype data = pos + 10 + colourTableSize(uchar(in[pos + 9])) + 1;
            const qsizetype end = data <= n ? subBlocksEnd(in, data) : -1;
            if (end < 0)
                break;
            out.append(in.constData() + pos, end - pos);
            pos = end;
        } else if (block == 0x21) { // an extension
            if (pos + 2 > n)
                break;
            const uchar label = uchar(in[pos + 1]);
            const qsizetype end = subBlocksEnd(in, pos + 2);
            if (end < 0)
                break;
            bool keep = label == 0xF9; // graphic control: delay, transparency
            if (label == 0xFF && end - pos >= 14 && uchar(in[pos + 2]) == 11) {
                // Application: the loop count, and an ICC profile.
                const QByteArrayView id(in.constData() + pos + 3, 11);
                keep = id == QByteArrayView("NETSCAPE2.0") || id == QByteArrayView("ANIMEXTS1.0")
                    || id == QByteArrayView("ICCRGBG1012");
            }
            if (keep)
                out.append(in.constData() + pos, end - pos);
            pos = end;
        } else {
            break; // the trailer, or no block the decoder reads further
        }
    }
    out.append(char(0x3B));
    return out;
}

} // namespace

bool isWebFormat(const QByteArray& head)
{
    return picture::looksLikeJpeg(head) || head.startsWith(QByteArrayView(kPngSignature, 8))
        || head.startsWith("GIF87a") || head.startsWith("GIF89a");
}

QByteArray withoutMetadata(const QByteArray& file)
{
    if (picture::looksLikeJpeg(file))
        return jpegData(file);
    if (file.startsWith(QByteArrayView(kPngSignature, 8)))
        return pngData(file);
    if (file.startsWith("GIF87a") || file.startsWith("GIF89a"))
        return gifData(file);
    return {};
}

} // namespace picturedata
