// The white stand-in a window shows until a picture decoded aside arrives.
#pragma once
#include <QImage>

namespace standin {

// True for a picture that is white all over (and not empty).
inline bool isWhiteStandIn(const QImage& image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            if (argb.pixel(x, y) != qRgb(255, 255, 255))
                return false;
    return !argb.isNull();
}

} // namespace standin
