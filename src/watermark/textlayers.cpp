// The layer of one text line: the text with at most one effect (shadow,
// bevel or emboss: copies of the shape in another colour beneath it), once at
// the line's anchor or repeated over a grid. One placement is drawn once into
// a small picture and stamped at every grid point, so a tiled line costs one
// picture copy per point instead of filling every outline again.
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "watermark/markrender.h"

namespace watermark {

namespace {

struct Copy {
    int dx = 0, dy = 0;
    QColor colour;
    bool intoMask = false; // brightness mode's fifth emboss copy
};

QColor grey(int n) { return QColor(n, n, n); }
QColor colourOf(WColor c) { return QColor(int((c >> 16) & 0xFF), int((c >> 8) & 0xFF), int(c & 0xFF)); }

// The copies of one placement, in drawing order, the text last.
std::vector<Copy> copiesOf(const Line& line, const TextShape& shape, bool transparencyMode)
{
    const int d = effectOffset(shape.size);
    std::vector<Copy> copies;
    const int corners[4][2] = {{d, d}, {-d, d}, {d, -d}, {-d, -d}};
    if (line.shadow) {
        copies.push_back({0, d, grey(transparencyMode ? 57 : 107)});
    } else if (line.bevel || line.emboss) {
        const QColor c = line.bevel ? colourOf(line.bevelColor)
                                    : grey(transparencyMode && line.n == 1 ? 57 : 107);
        for (const auto& k : corners)
            copies.push_back({k[0], k[1], c});
        if (!line.bevel && !transparencyMode && line.n == 1)
            copies.push_back({0, 0, c, true});
    }
    copies.push_back({0, 0, shape.fill});
    return copies;
}

// A placement drawn once: its copies relative to the grid point, clipped to
// what can reach a picture of W x H from any point on it.
struct Stamp {
    QImage image;
    QPoint offset;
};

Stamp stampOf(const TextShape& shape, const std::vector<Copy>& copies, bool mask, int W, int H)
{
    QRectF bounds;
    for (const Copy& c : copies)
        if (c.intoMask == mask)
            bounds |= shape.at(c.dx, c.dy).map(shape.path).boundingRect();
    const QRect area = bounds.toAlignedRect().adjusted(-1, -1, 1, 1) & QRect(-W - 1, -H - 1, 2 * W + 3, 2 * H + 3);
    if (bounds.isEmpty() || area.isEmpty())
        return {};
    Stamp s{QImage(area.size(), QImage::Format_ARGB32_Premultiplied), area.topLeft()};
    if (s.image.isNull())
        throw RenderFailure("no picture for a text placement");
    s.image.fill(Qt::transparent);
    QPainter p(&s.image);
    p.setRenderHint(QPainter::Antialiasing);
    const QTransform toStamp = QTransform::fromTranslate(-area.left(), -area.top());
    for (const Copy& c : copies) {
        if (c.intoMask != mask)
            continue;
        p.setWorldTransform(shape.at(c.dx, c.dy) * toStamp);
        p.fillPath(shape.path, c.colour);
    }
    return s;
}

// Every grid point is stamped only while the grid is small. A tiny text over
// a large picture (size 1 over 6000 x 4000 gives twelve million points) is
// stamped on every k-th column and every m-th row of the same grid instead,
// thinning the denser direction first, so the marks keep their places on the
// grid and the anchors end where the whole grid ends.
struct Strides {
    qint64 columns = 1, rows = 1;
};

qint64 ceilDiv(qint64 n, qint64 d) { return (n + d - 1) / d; }

Strides stridesFor(const Run& columns, const Run& rows, int sx, int sy)
{
    Strides k;
    const qint64 ax = std::max<qint64>(1, std::abs(qint64(sx))), ay = std::max<qint64>(1, std::abs(qint64(sy)));
    while (ceilDiv(columns.count, k.columns) * ceilDiv(rows.count, k.rows) > kMaxTilePlacements) {
        if (ax * k.columns <= ay * k.rows)
            ++k.columns;
        else
            ++k.rows;
    }
    return k;
}

thread_local qint64 t_placements = 0;

} // namespace

qint64 placementCount() { return t_placements; }

int effectOffset(int size) { return int(std::trunc(std::floor(size / 30.0) + 2)); }

Run runOf(int start, int step, int limit)
{
    qint64 count = 0;
    if (step > 0 && start <= limit)
        count = (qint64(limit) - start) / step + 1;
    else if (step < 0 && start >= limit)
        count = (qint64(start) - limit) / -qint64(step) + 1;
    const qint64 end = start + count * step;
    return {int(std::clamp<qint64>(end, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())), count};
}

void drawTextLayer(Surfaces& s, const Line& line, const TextShape& shape, const LineMetrics& m,
                   bool transparencyMode, int& anchorX, int& anchorY)
{
    if (line.text.isEmpty())
        return;
    const int W = s.working.width(), H = s.working.height();
    const std::vector<Copy> copies = copiesOf(line, shape, transparencyMode);
    const bool anyMaskCopy = std::any_of(copies.begin(), copies.end(), [](const Copy& c) { return c.intoMask; });
    Stamp main, maskOnly;
    if (shape.drawable()) {
        main = stampOf(shape, copies, false, W, H);
        if (anyMaskCopy)
            maskOnly = stampOf(shape, copies, true, W, H);
        // The mask is asked for even when the copy falls outside the picture.
        if (anyMaskCopy)
            s.maskImage();
    }
    QImage& target = transparencyMode ? s.maskImage() : s.working;
    QPainter onTarget(&target);
    std::optional<QPainter> onMask;
    if (!maskOnly.image.isNull())
        onMask.emplace(&s.maskImage());
    auto place = [&](int x, int y) {
        ++t_placements;
        if (!main.image.isNull())
            onTarget.drawImage(QPoint(x, y) + main.offset, main.image);
        if (onMask)
            onMask->drawImage(QPoint(x, y) + maskOnly.offset, maskOnly.image);
    };
    const bool stamps = !main.image.isNull() || onMask;
    if (!line.tile) {
        if (stamps)
            place(anchorX, anchorY);
        return;
    }
    const int tw = m.tileWidth == 0 ? 1 : m.tileWidth, th = m.tileHeight == 0 ? 1 : m.tileHeight;
    const int sx = int(std::trunc(tw + tw * 0.1)), sy = int(std::trunc(th + th * 0.1));
    const Run columns = runOf(int(std::trunc(sx * 0.5 + 10)), sx, W);
    const Run rows = runOf(int(std::trunc(sy / 2.0)), sy, H);
    const int x0 = int(std::trunc(sx * 0.5 + 10)), y0 = int(std::trunc(sy / 2.0));
    if (stamps) {
        const Strides k = stridesFor(columns, rows, sx, sy);
        for (qint64 i = 0; i < columns.count; i += k.columns)
            for (qint64 j = 0; j < rows.count; j += k.rows)
                place(int(x0 + i * sx), int(y0 + j * sy));
    }
    anchorX = columns.end;
    if (columns.count > 0)
        anchorY = rows.end;
}

QImage& Surfaces::maskImage()
{
    if (!mask) {
        mask = QImage(working.size(), QImage::Format_RGB32);
        if (mask->isNull())
            throw RenderFailure("no mask");
        mask->fill(Qt::black);
    }
    return *mask;
}

} // namespace watermark
