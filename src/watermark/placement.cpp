// Sizing, scaling and placement of the two text lines: the scale step that
// makes a line fill a share of the picture's width, the measured text, the line and
// tile sizes, and the anchor from a position code or a custom position.
#include <QFontMetricsF>
#include <algorithm>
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

double shapeScaleFor(int W, int H, double f, double width, double height)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double across = width > 0 ? (W * f) / width : inf;
    const double down = height > 0 ? (H * f) / height : inf;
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
        // The outline itself, in the line's own font, style and size, is what
        // the share is of: the scale makes the drawn line that share of the
        // picture's width, whatever size was chosen, unless its height would
        // then pass the same share of the picture's height.
        const QRectF drawn = shape->path.boundingRect();
        m.shapeScale = shapeScaleFor(W, H, scaleFraction(line.scalePop), drawn.width(), drawn.height());
        shape->scale = m.shapeScale;
        m.fitWidth = trunc(drawn.width() * m.shapeScale);
        m.fitHeight = trunc(drawn.height() * m.shapeScale);
    }
    // The surface keeps text sizes in single precision.
    const float size = float(m.shapeScale * line.size);
    if (size > 0 && std::isfinite(size)) {
        QFont font = lineFont(line.fontName, line.bold, line.italic, false, 0);
        font.setPointSizeF(size); // points on a 72-dpi surface: pixels
        m.textWidth = trunc(QFontMetricsF(font, &surface).horizontalAdvance(line.text));
    }
    m.textHeight = trunc(m.shapeScale * line.size);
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
        double x = column == 0 ? (10 + w * 0.5) + 0.03 * W : column == 1 ? W * 0.5 : (W - w * 0.5) - 0.03 * W;
        // A line that fits the picture but not with its side's margin (a
        // wide share on a narrow picture) gives up the margin, not its end.
        if (column != 1 && w <= W)
            x = std::clamp(x, w * 0.5, W - w * 0.5);
        *xs[i] = trunc(x);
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
