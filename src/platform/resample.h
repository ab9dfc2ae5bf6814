// Picture resampling with a Lanczos-3 filter widened by the reduction, so a
// picture made smaller is both sharp and free of aliasing (Qt's smooth
// transform averages boxes and blurs a little). Separable, in fixed point,
// one output row at a time.
#pragma once
#include <QImage>
#include <QSize>

namespace picture {

// `from` stretched to exactly `size`. RGB32 in, RGB32 out; a picture with an
// alpha channel is filtered premultiplied and comes out premultiplied. A null
// picture or an empty size gives a null picture.
QImage lanczos(const QImage& from, QSize size);

} // namespace picture
