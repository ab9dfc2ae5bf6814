// Picture resampling with a Lanczos-3 filter widened by the reduction, so a
// picture made smaller is both sharp and free of aliasing (Qt's smooth
// transform averages boxes and blurs a little). Separable, in fixed point,
// one output row at a time.
#pragma once
#include <QImage>
#include <QSize>

#include <functional>

namespace picture {

// `from` stretched to exactly `size`. RGB32 in, RGB32 out; a picture with an
// alpha channel is filtered premultiplied and comes out premultiplied. A null
// picture or an empty size gives a null picture.
//
// With `inParallel`, the output rows are split into bands and
// `inParallel(count, band)` is to run band(0) .. band(count - 1), on any
// threads at once, and return when all are done; the picture is the same.
using Bands = std::function<void(int count, const std::function<void(int)>& band)>;
constexpr int kMaxBands = 16;
QImage lanczos(const QImage& from, QSize size, const Bands& inParallel = {});

} // namespace picture
