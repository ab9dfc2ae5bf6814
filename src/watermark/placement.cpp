// Sizing, scaling and placement of the two text lines: the scale step that
// makes a line fill a share of the picture, the measured text, the line and
// tile sizes, and the anchor from a position code or a custom position.
#include <QFontMetrics>
#include <QFontMetricsF>
#include <cmath>
#include <limits>

#include "framework/numbers.h"
#include "watermark/markrender.h"

namespace watermark {

namespace {

// A computed value as whole pixels: the fraction dropped.
int trunc(double v)
{
    if (!std::isfinite(v))
        return v > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    return int(std::clamp(std::trunc(v), double(std::numeric_limits<int>::min()),
                          double(std::numeric_limits<int>::max())));
}

// The text size a fresh drawing surface starts with; the scale step measures
// with it, not with the line's own font.
constexpr int kSurfaceTextSize = 12;

// Both lines at the same position code, the other one present.
bool shares(const Line& a, const Line& b, const LineMetrics& other)
{
    return a.position == b.position && other.present;
}

} // namespace

double scaleFraction(int choice)
{
    switch (choice) {
    case 1: return 0.25;
    case 2: return 0.5;
    case 3: return 0.75;
    case 4: return 0.85;
    case 5: return 0.95;
    default: return 0.5;
    }
}

double shapeScaleFor(int W, int H, double f, int fitWidth, int fitHeight)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double across = fitWidth == 0 ? inf : ((W * f) / fitWidth) * 0.9;
    const double down = fitHeight == 0 ? inf : ((H * f) / fitHeight) * 0.9;
    const double s = std::min(across, down);
    return std::isfinite(s) ? s : 1.0;
}

void deriveSizes(const Line& line, LineMetrics& m)
{
    if (!m.present) {
        m.lineSize = m.rotationMargin = m.tileWidth = m.tileHeight = 0;
        return;
    }
    m.lineSize = line.useScaled ? trunc(m.shapeScale * line.size) : line.size;
    m.rotationMargin = line.rotation == 0 ? 0 : trunc(std::abs(double(line.rotation)) + 0.1 * m.lineSize);
    m.tileWidth = trunc(m.textWidth - m.fitWidth * 0.05);
    m.tileHeight = m.lineSize;
}

void measureLine(const Line& line, TextShape* shape, int W, int H, LineMetrics& m)
{
    m = {};
    m.present = !line.text.isEmpty();
    if (!m.present)
        return;
    const QImage surface = measuringPicture();
    if (shape && line.scalePop != 0) {
        const double f = scaleFraction(line.scalePop);
        QFont defaults(bundledFamily());
        defaults.setPixelSize(kSurfaceTextSize);
        const QFontMetrics fm(defaults, &surface);
        m.fitWidth = trunc(QFontMetricsF(defaults, &surface).horizontalAdvance(line.text));
        m.fitHeight = fm.boundingRect(QRect(0, 0, 80, 1 << 24), Qt::TextWordWrap, line.text).height();
        m.shapeScale = shapeScaleFor(W, H, f, m.fitWidth, m.fitHeight);
        shape->scale = m.shapeScale;
    }
    // The surface keeps text sizes in single precision.
    const float size = float(m.shapeScale * line.size);
    if (size > 0 && std::isfinite(size)) {
        QFont font = lineFont(line.fontName, line.bold, line.italic, false, 0);
        font.setPointSizeF(size); // points on a 72-dpi surface: pixels
        m.textWidth = trunc(QFontMetricsF(font, &surface).horizontalAdvance(line.text));
    }
    const double scaled = m.shapeScale * line.size;
    m.textHeight = scaled < m.fitHeight ? m.fitHeight : trunc(scaled);
    deriveSizes(line, m);
}

void placeLines(const Line (&lines)[2], const LineMetrics (&m)[2], int W, int H, WaterVarsModule& out)
{
    int* xs[2] = {&out.PicX, &out.PicX2};
    int* ys[2] = {&out.PicY, &out.PicY2};
    const int s2 = m[1].lineSize;
    for (int i = 0; i < 2; ++i) {
        const Line& l = lines[i];
        const LineMetrics& lm = m[i];
        if (!lm.present || l.position < 0 || l.position > 8)
            continue;
        const int column = l.position / 3, row = l.position % 3;
        const double w = lm.textWidth, t = lm.textHeight, s = lm.lineSize, r = lm.rotationMargin;
        if (column == 0)
            *xs[i] = trunc((10 + w * 0.5) + 0.03 * W);
        else if (column == 1)
            *xs[i] = trunc(W * 0.5);
        else
            *xs[i] = trunc((W - w * 0.5) - 0.03 * W);
        const bool shared = shares(l, lines[1 - i], m[1 - i]);
        double y = 0;
        if (row == 0) {
            y = (i == 1 && shared) ? (t + s) + 0.03 * H : ((t - t * 0.25) + 0.03 * H) + r * 0.5;
        } else if (row == 1) {
            y = !shared ? (H + t * 0.5) * 0.5 : i == 0 ? ((H + t * 0.5) - s) * 0.5 : ((H + t * 0.5) + s) * 0.5;
        } else if (i == 0) {
            y = shared ? ((H - s2) - 0.03 * H) - r * 1.25 : (((H - 10) - t * 0.25) - 0.03 * H) - r;
        } else {
            y = ((H - t * 0.25) - 0.03 * H) - r;
        }
        *ys[i] = trunc(y);
    }
    for (int i = 0; i < 2; ++i) {
        if (lines[i].custom) {
            *xs[i] = trunc(fw::decimalAtStart(lines[i].picX));
            *ys[i] = trunc(fw::decimalAtStart(lines[i].picY));
        }
    }
}

} // namespace watermark
