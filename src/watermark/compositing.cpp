// The two compositing passes. Brightness mode paints every layer onto the
// working picture; transparency mode paints grey levels into its mask (black
// keeps a pixel, white clears it) and flattens the masked picture over white.
// Both draw the edge borders, the image layer, text line 1 and text line 2,
// then the frame.
#include <QPainter>

#include "platform/picturememory.h"
#include "watermark/markrender.h"

namespace watermark {

namespace {

QColor colourOf(WColor c) { return QColor(int((c >> 16) & 0xFF), int((c >> 8) & 0xFF), int(c & 0xFF)); }

void drawBorders(QImage& target, const WaterVarsModule& w)
{
    const int W = target.width(), H = target.height();
    QPainter p(&target);
    auto strip = [&](bool on, WColor colour, QRect r) {
        if (on && r.width() > 0 && r.height() > 0)
            p.fillRect(r, colourOf(colour));
    };
    strip(w.BorderTop, w.BorderTopColor, QRect(0, 0, W, w.BorderTopHeight));
    strip(w.BorderRight, w.BorderRightColor, QRect(W - w.BorderRightHeight, 0, w.BorderRightHeight, H));
    strip(w.BorderLeft, w.BorderLeftColor, QRect(0, 0, w.BorderLeftHeight, H));
    strip(w.BorderBottom, w.BorderBottomColor, QRect(0, H - w.BorderBottomHeight, W, w.BorderBottomHeight));
}

// The prepared image with its pure-white pixels left out.
QImage withoutWhite(const QImage& image)
{
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if ((row[x] & 0xFFFFFF) == 0xFFFFFF)
                row[x] = 0;
    }
    return out;
}

void drawImageLayer(QImage& target, const WaterVarsModule& w, bool transparencyMode)
{
    if (w.WIpicture.isNull())
        return;
    const QImage image = transparencyMode ? withoutWhite(w.WIpicture) : w.WIpicture;
    QPainter p(&target);
    if (!w.witile) {
        p.drawImage(QPoint(w.PicX3, w.PicY3), image);
        return;
    }
    const qint64 stepX = qint64(image.width()) + 5, stepY = qint64(image.height()) + 5;
    for (qint64 x = 0; x <= target.width(); x += stepX)
        for (qint64 y = 0; y <= target.height(); y += stepY)
            p.drawImage(QPoint(int(x), int(y)), image);
}

// The working picture with its mask as transparency.
QImage applyMask(const QImage& working, const QImage& mask)
{
    QImage out = working.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        const auto* m = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        for (int x = 0; x < out.width(); ++x)
            row[x] = (row[x] & 0xFFFFFF) | (quint32(255 - qGray(m[x])) << 24);
    }
    return out;
}

QImage flattened(const QImage& picture)
{
    if (picture.format() == QImage::Format_RGB32)
        return picture; // opaque already: over white it stays as it is
    QImage flat = picture::memory::blank(picture.size(), QImage::Format_RGB32);
    if (flat.isNull())
        throw RenderFailure("no flattened picture");
    flat.fill(Qt::white);
    QPainter p(&flat);
    p.drawImage(0, 0, picture);
    return flat;
}

} // namespace

QImage composite(Surfaces s, Setup& setup, const TextShape* shapes[2], const Line (&lines)[2],
                 const LineMetrics (&m)[2], QStringList& messages)
{
    WaterVarsModule& w = setup.water;
    const bool transparencyMode = w.W1Type;
    if (transparencyMode)
        s.maskImage().fill(Qt::black);
    drawBorders(transparencyMode ? s.maskImage() : s.working, w);
    drawImageLayer(transparencyMode ? s.maskImage() : s.working, w, transparencyMode);
    int* xs[2] = {&w.PicX, &w.PicX2};
    int* ys[2] = {&w.PicY, &w.PicY2};
    for (int i = 0; i < 2; ++i)
        if (shapes[i])
            drawTextLayer(s, lines[i], *shapes[i], m[i], transparencyMode, *xs[i], *ys[i]);

    // The working picture is handed on, so the frame may be drawn round it
    // in place.
    QImage picture = s.mask ? applyMask(s.working, *s.mask) : std::move(s.working);
    s.working = QImage();
    if (w.ShowFrame) {
        picture = drawFrame(setup.frame, std::exchange(picture, QImage()));
        if (picture.isNull()) {
            messages << QStringLiteral("error in drawframe");
            throw RenderFailure("the frame failed");
        }
    }
    return transparencyMode ? flattened(picture) : picture;
}

} // namespace watermark
