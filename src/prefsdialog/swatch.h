// A filled rectangle with a one-pixel black border: the colour swatches, the
// page-colour preview block and the dialog's top bar. A press runs onMouseDown.
#pragma once
#include <QColor>

#include "framework/controls.h"

namespace prefs {

class Swatch : public fw::Canvas {
public:
    explicit Swatch(QWidget* parent = nullptr, QColor fill = Qt::white);
    void setFillColor(QColor colour);
    QColor fillColor() const { return fill_; }

private:
    QColor fill_;
};

// Gives a label (or any control) the text colour `colour`.
void setTextColour(QWidget* control, QColor colour);

// The colour of a colour text ("RRGGBB"), by the settings' one reading.
QColor colourOf(const QString& colourText);
// The colour text of a colour.
QString colourText(const QColor& colour);

} // namespace prefs
