/*
 * Holds one colour, paints it over the whole swatch inside a one-pixel black outline, and repaints
 * when the colour is set.
 */
#include "watermark/editor/swatch.h"

#include <QPainter>

namespace watermark {

Swatch::Swatch(QColor fill) : fill_(fill)
{
    onPaint = [this](QPainter& p) {
        p.fillRect(rect(), fill_);
        p.setPen(Qt::black);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    };
}

void Swatch::setFillColor(QColor colour)
{
    fill_ = colour;
    update();
}

} // namespace watermark
