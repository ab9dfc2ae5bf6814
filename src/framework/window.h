// Base of every top-level window: a designed client size, minimum and maximum
// sizes, and the two placements the program uses.
#pragma once
#include <QWidget>

namespace fw {

class Window : public QWidget {
public:
    // `width` x `height` is the designed client size that edge locks start from.
    Window(const QString& title, int width, int height, QWidget* parent = nullptr);

    void setMinMax(int minWidth, int minHeight, int maxWidth = QWIDGETSIZE_MAX,
                   int maxHeight = QWIDGETSIZE_MAX);

    // Centred horizontally on the screen, its middle 50 pixels above the screen's middle.
    void placeCentredAboveMiddle();
    // At the top of `other`, centred across it. Positions are those of the
    // windows' contents, title bars and frames left out, so the two tops line
    // up whatever the window manager draws around them.
    void placeAtTopOf(const QWidget& other);
    // Its content's top-left corner on that of `other`.
    void placeOver(const QWidget& other);
    // Centred over `other`, kept on `other`'s screen.
    void placeCentredOver(const QWidget& other);
    // Shows the window, or brings it in front of the others when it is open.
    void bringForward();

    // Where a window of `size` goes on a screen with `available` geometry.
    static QPoint centredAboveMiddle(const QRect& available, const QSize& size);
    static QPoint atTopOf(const QRect& other, const QSize& size);
    static QPoint centredOver(const QRect& otherFrame, const QSize& size);
};

} // namespace fw
