#include "watermark/orientation.h"

#include <algorithm>
#include <exception>

#include "framework/dialogs.h"
#include "metadata/iptcpicture.h"
#include "platform/picture.h"

namespace {

// The Exif orientation (1 to 8) the metadata reader's text names, 0 for any
// other text.
int orientationNumber(const QString& text)
{
    static const char* const texts[] = {"Normal (0 deg)",      "Mirrored",   "Upsidedown",
                                        "Upsidedown Mirrored", "90 deg CW Mirrored", "90 deg CCW",
                                        "90 deg CCW Mirrored", "90 deg CW"};
    for (int i = 0; i < 8; ++i)
        if (text.compare(QLatin1String(texts[i]), Qt::CaseInsensitive) == 0)
            return i + 1;
    return 0;
}

} // namespace

int GetOrientation(const QString& path, bool inverse)
{
    if (path.isEmpty())
        return 0;
    try {
        IPTCpicture reader;
        const QString text = reader.ProcessHeader_orienation(path);
        if (!reader.failure.isEmpty()) {
            fw::Dialogs::get().message(QStringLiteral("Error in ProcessHeader_orienation"),
                                       reader.failure);
            return 0;
        }
        // A mirrored orientation is a turn and a mirror; its turn here stands
        // the photo upright, left and right still exchanged.
        switch (orientationNumber(text)) {
        case 3: case 4: return 2;
        case 6: case 5: return inverse ? 1 : 3;
        case 8: case 7: return inverse ? 3 : 1;
        default: break;
        }
    } catch (const std::exception& e) {
        fw::Dialogs::get().message(QStringLiteral("error in getorientation"),
                                   QString::fromUtf8(e.what()));
    }
    return 0;
}

ExifMirror exifMirror(const QString& path)
{
    // The reader opens regular files only, so a pipe never holds it.
    IPTCpicture reader;
    switch (orientationNumber(reader.ProcessHeader_orienation(path))) {
    case 2: case 4: return ExifMirror::LeftRight;
    case 5: case 7: return ExifMirror::TopBottom;
    default: return ExifMirror::None;
    }
}

void mirrorBack(QImage& picture, ExifMirror mirror, int turned)
{
    if (mirror == ExifMirror::None || picture.isNull())
        return;
    const bool quarter = ((turned % 360) + 360) % 180 == 90;
    const bool leftRight = (mirror == ExifMirror::LeftRight) != quarter;
    const int depth = picture.depth();
    if (depth % 8 != 0) {
        picture.mirror(leftRight, !leftRight);
        return;
    }
    // Through bits(): QImage::mirror copies a picture whose memory it does not
    // own, and a decode's pooled block (with its frame margin) is one.
    const qsizetype pixel = depth / 8, stride = picture.bytesPerLine();
    const int w = picture.width(), h = picture.height();
    uchar* bits = picture.bits();
    if (!bits)
        return;
    if (!leftRight) {
        for (int a = 0, b = h - 1; a < b; ++a, --b)
            std::swap_ranges(bits + a * stride, bits + a * stride + w * pixel, bits + b * stride);
        return;
    }
    for (int y = 0; y < h; ++y) {
        uchar* row = bits + y * stride;
        if (pixel == 4) {
            auto* px = reinterpret_cast<quint32*>(row);
            std::reverse(px, px + w);
            continue;
        }
        for (qsizetype a = 0, b = w - 1; a < b; ++a, --b)
            std::swap_ranges(row + a * pixel, row + (a + 1) * pixel, row + b * pixel);
    }
}

QImage RotateImage(const QImage& picture, int degrees)
{
    if (picture.isNull()) {
        fw::Dialogs::get().message(QStringLiteral("Error in WaterVars.RotateImage"));
        return {};
    }
    return picture::rotate(picture, degrees);
}
