#include "framework/window.h"

#include "framework/textfit.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace fw {

Window::Window(const QString& title, int width, int height, QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setWindowTitle(title);
    resize(width, height);
    // Sizes were designed for other fonts: each text gets its room when shown.
    keepTextsFitted(this);
}

void Window::setMinMax(int minWidth, int minHeight, int maxWidth, int maxHeight)
{
    setMinimumSize(minWidth, minHeight);
    setMaximumSize(maxWidth, maxHeight);
}

QPoint Window::centredAboveMiddle(const QRect& available, const QSize& size)
{
    return QPoint(available.x() + (available.width() - size.width()) / 2,
                  available.y() + (available.height() - size.height()) / 2 - 50);
}

QPoint Window::atTopOf(const QRect& other, const QSize& size)
{
    return QPoint(other.x() + (other.width() - size.width()) / 2, other.y());
}

QPoint Window::centredOver(const QRect& otherFrame, const QSize& size)
{
    return otherFrame.center() - QPoint(size.width() / 2, size.height() / 2);
}

void Window::placeCentredAboveMiddle()
{
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    move(centredAboveMiddle(screen->availableGeometry(), size()));
}

void Window::placeAtTopOf(const QWidget& other)
{
    // setGeometry places the content: move() would place the frame, which
    // a window not yet shown does not know, and the window would stand a
    // title bar higher than the other's content.
    setGeometry(QRect(atTopOf(other.geometry(), size()), size()));
}

void Window::placeOver(const QWidget& other)
{
    setGeometry(QRect(other.geometry().topLeft(), size()));
}

void Window::placeCentredOver(const QWidget& other)
{
    QPoint at = centredOver(other.frameGeometry(), frameGeometry().size());
    // A main window partly off its screen keeps the question on it.
    if (QScreen* screen = other.screen()) {
        const QRect room = screen->availableGeometry();
        at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() + 1 - frameGeometry().width())));
        at.setY(std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() + 1 - frameGeometry().height())));
    }
    move(at);
}

void Window::bringForward()
{
    show();
    raise();
    activateWindow();
}

} // namespace fw
