// Small picture files that declare huge pictures: the decompression bombs the
// picture readers must refuse from the header. Shared by the tests and the
// bombs benchmark.
#pragma once
#include <QByteArray>
#include <QtEndian>
#include <cstdio>
#include <jpeglib.h>

namespace bombs {

inline quint32 crc32(const QByteArray& bytes)
{
    static quint32 table[256] = {};
    if (table[1] == 0)
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
    quint32 c = 0xFFFFFFFFu;
    for (char b : bytes)
        c = table[(c ^ quint8(b)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

inline QByteArray pngChunk(const char* type, const QByteArray& data)
{
    QByteArray out(4, '\0');
    qToBigEndian<quint32>(quint32(data.size()), out.data());
    const QByteArray body = QByteArray(type, 4) + data;
    QByteArray crc(4, '\0');
    qToBigEndian<quint32>(crc32(body), crc.data());
    return out + body + crc;
}

// A one-bit grey PNG of width x height, all black. With `fullData` the image
// data is all there (a 20000 x 20000 picture compresses to about 50 KB);
// without it the data is cut after a few bytes, which only the header needs.
inline QByteArray png(quint32 width, quint32 height, bool fullData)
{
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(width, header.data());
    qToBigEndian<quint32>(height, header.data() + 4);
    header[8] = 1; // bit depth
    header[9] = 0; // grey
    QByteArray data;
    if (fullData) {
        const qsizetype row = 1 + (qsizetype(width) + 7) / 8;
        data = qCompress(QByteArray(row * qsizetype(height), '\0'), 9).mid(4); // the zlib stream
    } else {
        data = qCompress(QByteArray(64, '\0'), 9).mid(4).left(8);
    }
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", data)
        + pngChunk("IEND", {});
}

// A JPEG of 16 x 16 grey pixels whose frame header then declares width x
// height. Progressive (three components without subsampling, or one grey
// component): a few hundred bytes for which a decoder sets up the whole
// picture's coefficients. Baseline with 4:2:0 subsampling: a decoder runs
// through the whole declared picture.
enum class JpegKind { Progressive, ProgressiveGrey, Baseline420 };
inline QByteArray jpegBomb(quint16 width, quint16 height, JpegKind kind)
{
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr err{};
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    const bool grey = kind == JpegKind::ProgressiveGrey;
    cinfo.image_width = 16;
    cinfo.image_height = 16;
    cinfo.input_components = grey ? 1 : 3;
    cinfo.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    if (kind == JpegKind::Progressive)
        for (int c = 0; c < 3; ++c)
            cinfo.comp_info[c].h_samp_factor = cinfo.comp_info[c].v_samp_factor = 1;
    if (kind != JpegKind::Baseline420)
        jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    unsigned char row[16 * 3] = {};
    for (int y = 0; y < 16; ++y) {
        JSAMPROW r = row;
        jpeg_write_scanlines(&cinfo, &r, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    QByteArray out(reinterpret_cast<const char*>(buffer), qsizetype(size));
    free(buffer);
    const qsizetype sof = out.indexOf(kind == JpegKind::Baseline420 ? QByteArray("\xFF\xC0", 2) : QByteArray("\xFF\xC2", 2));
    if (sof > 0) {
        qToBigEndian<quint16>(height, out.data() + sof + 5);
        qToBigEndian<quint16>(width, out.data() + sof + 7);
    }
    return out;
}

inline QByteArray progressiveJpeg(quint16 width, quint16 height)
{
    return jpegBomb(width, height, JpegKind::Progressive);
}

// A GIF of width x height with two colours whose picture data ends at once:
// under a hundred bytes.
inline QByteArray gif(quint16 width, quint16 height)
{
    QByteArray out("GIF89a", 6);
    auto le16 = [&out](quint16 v) { out += char(v & 0xFF); out += char(v >> 8); };
    le16(width);
    le16(height);
    out += char(0x80); // global colour table of two entries
    out += char(0);
    out += char(0);
    out += QByteArray("\x00\x00\x00\xFF\xFF\xFF", 6);
    out += char(0x2C);
    le16(0);
    le16(0);
    le16(width);
    le16(height);
    out += char(0);
    out += char(2);                              // LZW minimum code size
    out += QByteArray("\x02\x44\x01\x00", 4); // clear, a pixel, end
    out += char(0x3B);
    return out;
}

} // namespace bombs
