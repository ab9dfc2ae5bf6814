#include "platform/resample.h"

#include "platform/picturememory.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace picture {

namespace {

// Weights are fixed point with this many fraction bits and add up to exactly
// one; the rows between the two passes keep four bits below the byte.
constexpr int kWeightBits = 14;
constexpr int kMidBits = 4;
constexpr double kLobes = 3.0;

double lanczos3(double x)
{
    x = std::abs(x);
    if (x < 1e-9)
        return 1.0;
    if (x >= kLobes)
        return 0.0;
    const double px = M_PI * x;
    return kLobes * std::sin(px) * std::sin(px / kLobes) / (px * px);
}

// For every output position along one side: the first input position it
// reads, how many it reads, and their weights.
struct Filter {
    std::vector<int> first;
    std::vector<int> count;
    std::vector<int16_t> weights; // `taps` per output position
    int taps = 0;
};

Filter filterFor(int in, int out)
{
    const double scale = double(in) / double(out);
    // Reducing widens the filter by the reduction: every input pixel counts.
    const double widen = std::max(scale, 1.0);
    const double support = kLobes * widen;
    Filter f;
    f.taps = int(std::ceil(2.0 * support)) + 2;
    f.first.resize(size_t(out));
    f.count.resize(size_t(out));
    f.weights.assign(size_t(out) * size_t(f.taps), 0);
    std::vector<double> w(size_t(f.taps));
    for (int i = 0; i < out; ++i) {
        const double centre = (i + 0.5) * scale;
        const int lo = std::max(0, int(std::floor(centre - support)));
        const int hi = std::min({in, int(std::ceil(centre + support)), lo + f.taps});
        double sum = 0;
        for (int j = lo; j < hi; ++j)
            sum += w[size_t(j - lo)] = lanczos3((j + 0.5 - centre) / widen);
        int16_t* q = &f.weights[size_t(i) * size_t(f.taps)];
        int total = 0, biggest = 0;
        for (int k = 0; k < hi - lo; ++k) {
            q[k] = int16_t(std::clamp<long>(std::lround(w[size_t(k)] / sum * (1 << kWeightBits)), -32768, 32767));
            total += q[k];
            if (q[k] > q[biggest])
                biggest = k;
        }
        q[biggest] += (1 << kWeightBits) - total; // rounding must not shift the level
        f.first[size_t(i)] = lo;
        f.count[size_t(i)] = hi - lo;
    }
    return f;
}

// One output row from the input rows the vertical filter names: the result
// keeps kMidBits below the byte.
// Built for AVX2 as well where the processor has it: the loops are plain and
// the compiler vectorises them.
#define PELLIVO_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))

PELLIVO_VECTOR_CLONES
void filterColumns(const QImage& from, const Filter& f, int y, std::vector<int32_t>& acc, std::vector<uint16_t>& mid)
{
    const size_t n = size_t(from.width()) * 4;
    const int16_t* w = &f.weights[size_t(y) * size_t(f.taps)];
    const int count = f.count[size_t(y)];
    const int first = f.first[size_t(y)];
    int32_t* a = acc.data();
    // The first row sets the sums (no separate clearing pass), then two rows
    // at a time: the pairs of products map onto one multiply-add.
    {
        const uint8_t* row = from.constScanLine(first);
        const int16_t w0 = w[0];
        for (size_t i = 0; i < n; ++i)
            a[i] = int32_t(w0) * int16_t(row[i]);
    }
    int k = 1;
    for (; k + 1 < count; k += 2) {
        const uint8_t* r0 = from.constScanLine(first + k);
        const uint8_t* r1 = from.constScanLine(first + k + 1);
        const int16_t w0 = w[k], w1 = w[k + 1];
        for (size_t i = 0; i < n; ++i)
            a[i] += int32_t(int16_t(r0[i]) * w0) + int32_t(int16_t(r1[i]) * w1);
    }
    for (; k < count; ++k) {
        const uint8_t* row = from.constScanLine(first + k);
        const int16_t wk = w[k];
        for (size_t i = 0; i < n; ++i)
            a[i] += int32_t(wk) * int16_t(row[i]);
    }
    constexpr int shift = kWeightBits - kMidBits;
    constexpr int32_t top = 255 << kMidBits;
    for (size_t i = 0; i < n; ++i)
        mid[i] = uint16_t(std::clamp((acc[i] + (1 << (shift - 1))) >> shift, 0, top));
}

PELLIVO_VECTOR_CLONES
void filterRow(const std::vector<uint16_t>& mid, const Filter& f, uint8_t* out, int width)
{
    constexpr int shift = kWeightBits + kMidBits;
    for (int x = 0; x < width; ++x) {
        const int16_t* w = &f.weights[size_t(x) * size_t(f.taps)];
        const uint16_t* in = &mid[size_t(f.first[size_t(x)]) * 4];
        int32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
        for (int k = 0; k < f.count[size_t(x)]; ++k, in += 4) {
            s0 += int32_t(w[k]) * int16_t(in[0]);
            s1 += int32_t(w[k]) * int16_t(in[1]);
            s2 += int32_t(w[k]) * int16_t(in[2]);
            s3 += int32_t(w[k]) * int16_t(in[3]);
        }
        const auto byte = [](int32_t s) { return uint8_t(std::clamp((s + (1 << (shift - 1))) >> shift, 0, 255)); };
        out[4 * x] = byte(s0);
        out[4 * x + 1] = byte(s1);
        out[4 * x + 2] = byte(s2);
        out[4 * x + 3] = byte(s3);
    }
}

} // namespace

QImage lanczos(const QImage& source, QSize size, const Bands& inParallel)
{
    if (source.isNull() || size.width() <= 0 || size.height() <= 0)
        return {};
    const bool alpha = source.hasAlphaChannel();
    const QImage::Format format = alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    const QImage from = source.format() == format ? source : source.convertToFormat(format);
    // Every pixel is written below.
    QImage out = memory::blank(size, format);
    if (out.isNull())
        return {};
    const Filter columns = filterFor(from.height(), size.height());
    const Filter rows = filterFor(from.width(), size.width());
    uchar* const bits = out.bits();
    const qsizetype bpl = out.bytesPerLine();
    const int height = size.height(), width = size.width();
    // Each band of output rows is worked on its own: rows depend only on the
    // source, so any split gives the same picture.
    const int bands = inParallel ? std::clamp(height / 16, 1, kMaxBands) : 1;
    const auto band = [&](int k) {
        const int first = int(qint64(height) * k / bands), end = int(qint64(height) * (k + 1) / bands);
        std::vector<int32_t> acc(size_t(from.width()) * 4);
        std::vector<uint16_t> mid(acc.size());
        for (int y = first; y < end; ++y) {
            auto* row = bits + bpl * y;
            filterColumns(from, columns, y, acc, mid);
            filterRow(mid, rows, row, width);
            auto* p = reinterpret_cast<QRgb*>(row);
            if (!alpha) {
                // RGB32's unused byte must read as opaque.
                for (int x = 0; x < width; ++x)
                    p[x] |= 0xFF000000u;
            } else {
                // Premultiplied colours may not exceed their alpha after ringing.
                for (int x = 0; x < width; ++x) {
                    const int a = qAlpha(p[x]);
                    p[x] = qRgba(std::min(qRed(p[x]), a), std::min(qGreen(p[x]), a), std::min(qBlue(p[x]), a), a);
                }
            }
        }
    };
    if (bands > 1)
        inParallel(bands, band);
    else
        band(0);
    return out;
}

} // namespace picture
