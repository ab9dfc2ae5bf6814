/*
 * Swatch paints through Canvas's onPaint hook, so setFillColor only stores the colour and asks for
 * a repaint; colour texts convert through the settings' Vars readers.
 */
#include "prefsdialog/swatch.h"

#include <QPainter>
#include <QPalette>

#include "settings/vars.h"

namespace prefs {

Swatch::Swatch(QWidget* parent, QColor fill) : fw::Canvas(parent), fill_(fill)
{
    onPaint = [this](QPainter& p) {
        p.fillRect(rect(), fill_);
        p.setPen(Qt::black);
        // Shrunk by one pixel so the right and bottom edges fall inside the widget.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    };
}

void Swatch::setFillColor(QColor colour)
{
    fill_ = colour;
    update();
}

void setTextColour(QWidget* control, QColor colour)
{
    QPalette p = control->palette();
    p.setColor(QPalette::WindowText, colour);
    p.setColor(QPalette::Text, colour);
    control->setPalette(p);
}

QColor colourOf(const QString& colourText)
{
    return QColor::fromRgb(Vars::ColorFromText(colourText));
}

QString colourText(const QColor& colour)
{
    // The mask drops the alpha byte, leaving the 24-bit RGB value.
    return Vars::ColorText(quint32(colour.rgb()) & 0xFFFFFF);
}

} // namespace prefs
