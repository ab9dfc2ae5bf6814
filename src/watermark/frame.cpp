// The frame and matte around a marked picture: a colour frame (a rectangle
// with a border of some opacity, filled with the matte colour) or an image
// frame, stretched whole or assembled from its corners and edges.
#include <QPainter>
#include <QPen>
#include <QRegion>
#include <cmath>

#include "platform/picturememory.h"
#include "watermark/markrender.h"

namespace watermark {

namespace {

QColor colourOf(WColor c) { return QColor(int((c >> 16) & 0xFF), int((c >> 8) & 0xFF), int(c & 0xFF)); }

// A new picture starts white.
QImage newPicture(int width, int height)
{
    if (width <= 0 || height <= 0)
        throw RenderFailure("no size");
    QImage image = picture::memory::blank(QSize(width, height), QImage::Format_RGB32);
    if (image.isNull())
        throw RenderFailure("picture too large");
    image.fill(Qt::white);
    return image;
}

} // namespace

int tileCorner(int imageWidth, int imageHeight, int borderWidth)
{
    int c = borderWidth;
    if (imageWidth < 2 * c)
        c = int(std::trunc(imageWidth / 3.0));
    if (imageHeight < 2 * c)
        c = int(std::trunc(imageHeight / 3.0));
    return c;
}

QImage tileSingleImage(const QImage& image, int H, int W, int borderWidth)
{
    QImage out = newPicture(W, H);
    const int iw = image.width(), ih = image.height();
    const int c = tileCorner(iw, ih, borderWidth);
    const int e = std::max(H - 2 * c, W - 2 * c);
    const QRect pieces[8][2] = {
        {{0, 0, c, c}, {0, 0, c, c}},
        {{c, 0, e, c}, {c + 2, 0, c, c}},
        {{W - c, 0, c, c}, {iw - c, 0, c, c}},
        {{0, c, c, e}, {0, c + 2, c, c}},
        {{W - c, c, c, e}, {iw - c, c + 2, c, c}},
        {{0, H - c, c, c}, {0, ih - c, c, c}},
        {{c, H - c, e, c}, {c + 2, ih - c, c, c}},
        {{W - c, H - c, c, c}, {iw - c, ih - c, c, c}},
    };
    QPainter p(&out);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const auto& piece : pieces)
        if (!piece[0].isEmpty() && !piece[1].isEmpty())
            p.drawImage(piece[0], image, piece[1]);
    return out;
}

int frameMargin(const FrameVarsModule& f)
{
    const qint64 m = qint64(f.Frame_border_width) + f.Matte_width;
    return f.Frame_border_width >= 0 && f.Matte_width >= 0 && m <= kMaxFrameMargin ? int(m) : 0;
}

QImage drawFrame(const FrameVarsModule& f, const QImage& picture)
{
    try {
        if (picture.isNull())
            throw RenderFailure("no picture");
        const int bw = f.Frame_border_width, mw = f.Matte_width;
        const qint64 wd = picture.width() + 2LL * mw + 2LL * bw, ht = picture.height() + 2LL * mw + 2LL * bw;
        if (wd <= 0 || ht <= 0 || wd > 1 << 20 || ht > 1 << 20)
            throw RenderFailure("frame size out of range");
        const int Wd = int(wd), Ht = int(ht);
        // An opaque picture in a block with the frame's margin round it is
        // framed where it lies: only the margin is drawn, the picture's own
        // pixels are already in place.
        const int margin = frameMargin(f);
        // (A stretched image frame is resampled as a whole, so it is drawn
        // on a new picture.)
        const bool stretched = f.Frame_Type == 1 && f.single_image_scaleup && !f.Single_image_frame.isNull();
        QImage framed = picture.format() == QImage::Format_RGB32 && margin > 0 && margin == bw + mw && !stretched
                            ? picture::memory::enclosing(picture, margin)
                            : QImage();
        const bool inPlace = !framed.isNull();
        if (!inPlace)
            framed = newPicture(Wd, Ht);
        const double shapeW = Wd - bw, shapeH = Ht - bw;
        const int X = int(std::trunc(shapeW / 2 + bw / 2.0)), Y = int(std::trunc(shapeH / 2 + bw / 2.0));
        QPainter p(&framed);
        if (inPlace) {
            p.setClipRegion(QRegion(0, 0, Wd, Ht).subtracted(QRegion(margin, margin, picture.width(), picture.height())));
            p.fillRect(framed.rect(), Qt::white);
        }
        p.setRenderHint(QPainter::Antialiasing);
        if (f.Frame_Type == 0) {
            const QRectF shape(X - shapeW / 2, Y - shapeH / 2, shapeW, shapeH);
            p.fillRect(shape, colourOf(f.Matte_color));
            if (bw > 0) {
                QColor border = colourOf(f.Frame_border_color);
                border.setAlphaF(std::clamp(f.Frame_transparency, 0, 100) / 100.0);
                QPen pen(border, bw);
                pen.setJoinStyle(Qt::MiterJoin);
                p.setPen(pen);
                p.setBrush(Qt::NoBrush);
                p.drawRect(shape);
            }
        } else if (f.Frame_Type == 1 && !f.Single_image_frame.isNull()) {
            if (f.single_image_scaleup) {
                p.setRenderHint(QPainter::SmoothPixmapTransform);
                p.drawImage(QRect(0, 0, Wd, Ht), f.Single_image_frame);
            } else {
                p.drawImage(0, 0, tileSingleImage(f.Single_image_frame, Ht, Wd, bw));
            }
        }
        if (!inPlace)
            p.drawImage(bw + mw, bw + mw, picture);
        return framed;
    } catch (...) {
        return {};
    }
}

} // namespace watermark
