#include "platform/resample.h"

#include "platform/picturememory.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#define PELLIVO_AVX2 1
#endif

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
    int in = 0, out = 0;
    std::vector<int> first;
    std::vector<int> count;
    std::vector<int16_t> weights; // `taps` per output position
    int taps = 0;
#if defined(__SSE2__)
    // The same weights two at a time, for the horizontal pass's multiply-adds
    // of two neighbouring pixels: `pairs` per output position, each pair in
    // all four lanes, the second weight of the last pair 0 where `count` is odd.
    struct Lane {
        __m128i weights;
    };
    std::vector<Lane> lanes;
    int pairs = 0;
#endif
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
    f.in = in;
    f.out = out;
#if defined(__SSE2__)
    f.pairs = (f.taps + 1) / 2;
    f.lanes.resize(size_t(out) * size_t(f.pairs), {_mm_setzero_si128()});
    for (int i = 0; i < out; ++i)
        for (int k = 0; k < f.count[size_t(i)]; k += 2) {
            const int16_t* w = &f.weights[size_t(i) * size_t(f.taps) + size_t(k)];
            const int16_t second = k + 1 < f.count[size_t(i)] ? w[1] : 0;
            f.lanes[size_t(i) * size_t(f.pairs) + size_t(k / 2)].weights =
                _mm_set1_epi32(int32_t(uint32_t(uint16_t(w[0])) | uint32_t(uint16_t(second)) << 16));
        }
#endif
    return f;
}

// The filter for `in` to `out` pixels. An album's photos mostly come from one
// camera, so the same reductions come again and again: each thread keeps the
// last few filters it made rather than working the sines out per photo.
std::shared_ptr<const Filter> filterOf(int in, int out)
{
    constexpr int kKept = 4;
    thread_local std::array<std::shared_ptr<const Filter>, kKept> kept;
    thread_local int next = 0;
    for (const auto& f : kept)
        if (f && f->in == in && f->out == out)
            return f;
    auto made = std::make_shared<const Filter>(filterFor(in, out));
    kept[size_t(next)] = made;
    next = (next + 1) % kKept;
    return made;
}

// One output row from the input rows the vertical filter names: the result
// keeps kMidBits below the byte.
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

#if defined(PELLIVO_AVX2)
#define PELLIVO_ON_AVX2 __attribute__((target("avx2")))

// 16 bytes from `p` as 16-bit values.
PELLIVO_ON_AVX2 inline __m256i widen(const uint8_t* p)
{
    return _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
}

// Weights k and k + 1 in every lane, k + 1 weighing 0 past the last.
PELLIVO_ON_AVX2 inline __m256i weightPair(const int16_t* w, int k, int count)
{
    const int16_t second = k + 1 < count ? w[k + 1] : 0;
    return _mm256_set1_epi32(int32_t(uint32_t(uint16_t(w[k])) | uint32_t(uint16_t(second)) << 16));
}

// Rows a and b (16 values each) times their pair of weights, added to the
// sums of values 0-3, 8-11 (`lo`) and 4-7, 12-15 (`hi`).
PELLIVO_ON_AVX2 inline void addTaps(__m256i& lo, __m256i& hi, __m256i a, __m256i b, __m256i pair)
{
    lo = _mm256_add_epi32(lo, _mm256_madd_epi16(_mm256_unpacklo_epi16(a, b), pair));
    hi = _mm256_add_epi32(hi, _mm256_madd_epi16(_mm256_unpackhi_epi16(a, b), pair));
}

// The sums rounded and clamped as `filterColumns` does, stored as 16 values.
PELLIVO_ON_AVX2 inline void storeColumns(__m256i lo, __m256i hi, uint16_t* to)
{
    constexpr int shift = kWeightBits - kMidBits;
    const __m256i round = _mm256_set1_epi32(1 << (shift - 1));
    lo = _mm256_srai_epi32(_mm256_add_epi32(lo, round), shift);
    hi = _mm256_srai_epi32(_mm256_add_epi32(hi, round), shift);
    const __m256i packed = _mm256_min_epu16(_mm256_packus_epi32(lo, hi), _mm256_set1_epi16(int16_t(255 << kMidBits)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(to), packed);
}

// `filterColumns` for processors with AVX2: 32 bytes of the row at a time,
// their sums kept in registers through all the taps (no running sums in
// memory), two rows per multiply-add. The sums are the same integers, so the
// picture is the same.
PELLIVO_ON_AVX2 void filterColumnsAvx2(const QImage& from, const Filter& f, int y, uint16_t* mid)
{
    constexpr int shift = kWeightBits - kMidBits;
    const int n = from.width() * 4;
    const int16_t* w = &f.weights[size_t(y) * size_t(f.taps)];
    const int count = f.count[size_t(y)];
    const uint8_t* const top = from.constScanLine(f.first[size_t(y)]);
    const qsizetype bpl = from.bytesPerLine();
    const __m256i zero = _mm256_setzero_si256();
    int i = 0;
    for (; i + 32 <= n; i += 32) {
        __m256i s0 = zero, s1 = zero, s2 = zero, s3 = zero;
        const uint8_t* p = top + i;
        int k = 0;
        for (; k + 1 < count; k += 2, p += 2 * bpl) {
            const __m256i pair = weightPair(w, k, count);
            addTaps(s0, s1, widen(p), widen(p + bpl), pair);
            addTaps(s2, s3, widen(p + 16), widen(p + bpl + 16), pair);
        }
        if (k < count) {
            const __m256i pair = weightPair(w, k, count);
            addTaps(s0, s1, widen(p), zero, pair);
            addTaps(s2, s3, widen(p + 16), zero, pair);
        }
        storeColumns(s0, s1, mid + i);
        storeColumns(s2, s3, mid + i + 16);
    }
    for (; i + 16 <= n; i += 16) {
        __m256i s0 = zero, s1 = zero;
        const uint8_t* p = top + i;
        int k = 0;
        for (; k + 1 < count; k += 2, p += 2 * bpl)
            addTaps(s0, s1, widen(p), widen(p + bpl), weightPair(w, k, count));
        if (k < count)
            addTaps(s0, s1, widen(p), zero, weightPair(w, k, count));
        storeColumns(s0, s1, mid + i);
    }
    for (; i < n; ++i) {
        int32_t sum = 0;
        for (int k = 0; k < count; ++k)
            sum += int32_t(w[k]) * int16_t(top[bpl * k + i]);
        mid[i] = uint16_t(std::clamp((sum + (1 << (shift - 1))) >> shift, 0, 255 << kMidBits));
    }
}
#endif

// One output row from the vertically filtered row `mid`, which holds one
// pixel more than the source row (left 0), so the last pair of a position
// may read past its taps.
void filterRow(const std::vector<uint16_t>& mid, const Filter& f, uint8_t* out, int width)
{
    constexpr int shift = kWeightBits + kMidBits;
    const int* const firsts = f.first.data();
    const uint16_t* const base = mid.data();
#if defined(__SSE2__)
    // Two neighbouring pixels' channels interleaved (a0 a1 r0 r1 ...) times a
    // pair of weights: one multiply-add gives two taps of all four channels.
    // Integer sums in any order are the same sums, so the picture is that of
    // the plain loop below.
    const Filter::Lane* lanes = f.lanes.data();
    const __m128i round = _mm_set1_epi32(1 << (shift - 1));
    const auto two = [](const uint16_t* in) {
        return _mm_unpacklo_epi16(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(in)),
                                  _mm_loadl_epi64(reinterpret_cast<const __m128i*>(in + 4)));
    };
    for (int x = 0; x < width; ++x, lanes += f.pairs) {
        const uint16_t* in = base + size_t(firsts[x]) * 4;
        const int pairs = (f.count[size_t(x)] + 1) / 2;
        __m128i sum = _mm_setzero_si128(), odd = _mm_setzero_si128();
        int k = 0;
        for (; k + 1 < pairs; k += 2, in += 16) {
            sum = _mm_add_epi32(sum, _mm_madd_epi16(two(in), lanes[k].weights));
            odd = _mm_add_epi32(odd, _mm_madd_epi16(two(in + 8), lanes[k + 1].weights));
        }
        if (k < pairs)
            sum = _mm_add_epi32(sum, _mm_madd_epi16(two(in), lanes[k].weights));
        sum = _mm_srai_epi32(_mm_add_epi32(_mm_add_epi32(sum, odd), round), shift);
        // Saturating to 16 bits, then to 0..255, is the clamp to a byte.
        const __m128i words = _mm_packs_epi32(sum, sum);
        const int32_t bytes = _mm_cvtsi128_si32(_mm_packus_epi16(words, words));
        std::memcpy(out + 4 * x, &bytes, 4);
    }
#else
    for (int x = 0; x < width; ++x) {
        const int16_t* w = &f.weights[size_t(x) * size_t(f.taps)];
        const uint16_t* in = base + size_t(firsts[x]) * 4;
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
#endif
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
    const std::shared_ptr<const Filter> columnFilter = filterOf(from.height(), size.height());
    const std::shared_ptr<const Filter> rowFilter = filterOf(from.width(), size.width());
    const Filter& columns = *columnFilter;
    const Filter& rows = *rowFilter;
    uchar* const bits = out.bits();
    const qsizetype bpl = out.bytesPerLine();
    const int height = size.height(), width = size.width();
    // Each band of output rows is worked on its own: rows depend only on the
    // source, so any split gives the same picture.
#if defined(PELLIVO_AVX2)
    static const bool avx2 = __builtin_cpu_supports("avx2");
#endif
    const int bands = inParallel ? std::clamp(height / 16, 1, kMaxBands) : 1;
    const auto band = [&](int k) {
        const int first = int(qint64(height) * k / bands), end = int(qint64(height) * (k + 1) / bands);
        const size_t values = size_t(from.width()) * 4;
#if defined(PELLIVO_AVX2)
        std::vector<int32_t> acc(avx2 ? 0 : values);
#else
        std::vector<int32_t> acc(values);
#endif
        std::vector<uint16_t> mid(values + 4);
        for (int y = first; y < end; ++y) {
            auto* row = bits + bpl * y;
#if defined(PELLIVO_AVX2)
            if (avx2)
                filterColumnsAvx2(from, columns, y, mid.data());
            else
#endif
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
