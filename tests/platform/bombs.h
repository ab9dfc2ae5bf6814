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

// A progressive JPEG of 16 x 16 grey pixels (three components, no
// subsampling) whose frame header then declares width x height: a few hundred
// bytes for which a decoder sets up the whole picture's coefficients.
inline QByteArray progressiveJpeg(quint16 width, quint16 height)
{
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr err{};
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = 16;
    cinfo.image_height = 16;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    for (int c = 0; c < 3; ++c)
        cinfo.comp_info[c].h_samp_factor = cinfo.comp_info[c].v_samp_factor = 1;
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
    const qsizetype sof = out.indexOf(QByteArray("\xFF\xC2", 2));
    if (sof > 0) {
        qToBigEndian<quint16>(height, out.data() + sof + 5);
        qToBigEndian<quint16>(width, out.data() + sof + 7);
    }
    return out;
}

} // namespace bombs
