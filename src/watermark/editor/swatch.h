// A colour swatch: a small canvas filled with one colour inside a one-pixel
// black border. The colour it shows is the colour it holds.
#pragma once
#include <QColor>

#include "framework/controls.h"
#include "settings/watervars.h"

namespace watermark {

class Swatch : public fw::Canvas {
public:
    explicit Swatch(QColor fill = Qt::white);
    void setFillColor(QColor colour);
    QColor fillColor() const { return fill_; }
    // The settings' form of the colour, 0x00RRGGBB, both ways.
    WColor value() const { return fill_.rgb() & 0xFFFFFFu; }
    void setValue(WColor colour) { setFillColor(QColor::fromRgb(colour | 0xFF000000u)); }

private:
    QColor fill_;
};

} // namespace watermark
