/*
 * Keeps controls at their designed distances from the container's locked edges as it resizes. Each
 * container has at most one EdgeLocks child, found by its object name. That child filters the
 * container's resize events and recomputes each entry's rectangle from the designed rectangle, the
 * designed size and the current size. place() is the usual entry point, and an entry leaves the
 * list when its control is destroyed.
 */
#include "framework/locks.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace fw {

int parseLocks(const QString& locks)
{
    int bits = 0;
    // Letters are case-insensitive and any other character is ignored: "lt x" gives left and top.
    for (QChar c : locks.toUpper()) {
        switch (c.unicode()) {
        case 'L': bits |= LockLeft; break;
        case 'T': bits |= LockTop; break;
        case 'R': bits |= LockRight; break;
        case 'B': bits |= LockBottom; break;
        default: break;
        }
    }
    // Text with no known letter, empty included, means left and top.
    return bits == 0 ? (LockLeft | LockTop) : bits;
}

namespace {
// One axis: start and length of a control after the container grew by `delta`.
void lockAxis(int& start, int& length, bool lockLow, bool lockHigh, int delta)
{
    // Locked at both ends, a control stretches and never goes below zero length; locked high only,
    // it moves; otherwise it stays. With x 10, width 100 and delta +50, L+R gives width 150 and R
    // alone gives x 60.
    if (lockLow && lockHigh)
        length = std::max(0, length + delta);
    else if (lockHigh)
        start += delta;
}
} // namespace

QRect lockedRect(const QRect& designed, int locks, const QSize& designSize, const QSize& now)
{
    int x = designed.x(), w = designed.width(), y = designed.y(), h = designed.height();
    // A negative delta, from a container smaller than designed, shrinks or moves the control the
    // other way.
    lockAxis(x, w, locks & LockLeft, locks & LockRight, now.width() - designSize.width());
    lockAxis(y, h, locks & LockTop, locks & LockBottom, now.height() - designSize.height());
    return QRect(x, y, w, h);
}

EdgeLocks::EdgeLocks(QWidget* container)
    : QObject(container), container_(container), design_(container->size())
{
    setObjectName(QStringLiteral("fw_edgelocks"));
    // As a child of the container, the object is deleted with it.
    container->installEventFilter(this);
}

EdgeLocks& EdgeLocks::of(QWidget* container)
{
    // Looking up only direct children by this name means a second call reuses the same instance.
    if (auto* e = container->findChild<EdgeLocks*>(QStringLiteral("fw_edgelocks"), Qt::FindDirectChildrenOnly))
        return *e;
    return *new EdgeLocks(container);
}

void EdgeLocks::add(QWidget* control, const QRect& designed, int locks)
{
    entries_.push_back({control, designed, locks});
    // The control is placed at once for the container's present size, not only at its next resize.
    control->setGeometry(lockedRect(designed, locks, design_, container_->size()));
    // The lambda's context is this object, so the connection goes when the EdgeLocks object is
    // deleted first.
    connect(control, &QObject::destroyed, this, [this, control] {
        std::erase_if(entries_, [control](const Entry& e) { return e.control == control; });
    });
}

void EdgeLocks::reshape(QWidget* container, QWidget* control, int dx, int dy, int dw, int dh)
{
    auto* e = container->findChild<EdgeLocks*>(QStringLiteral("fw_edgelocks"), Qt::FindDirectChildrenOnly);
    if (!e)
        return;
    for (Entry& entry : e->entries_)
        if (entry.control == control)
            entry.designed.adjust(dx, dy, dx + dw, dy + dh);
}

void EdgeLocks::growDesign(QWidget* container, QSize delta)
{
    if (auto* e = container->findChild<EdgeLocks*>(QStringLiteral("fw_edgelocks"), Qt::FindDirectChildrenOnly))
        e->design_ += delta;
}

void EdgeLocks::apply()
{
    const QSize now = container_->size();
    for (const Entry& e : entries_)
        e.control->setGeometry(lockedRect(e.designed, e.locks, design_, now));
}

bool EdgeLocks::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == container_ && event->type() == QEvent::Resize)
        apply();
    // Returning false lets the container handle its own resize as usual.
    return false;
}

void place(QWidget* control, QWidget* container, int left, int top, int width, int height,
           const QString& locks)
{
    // A control is reparented only when its parent is not already the container.
    if (control->parentWidget() != container)
        control->setParent(container);
    EdgeLocks::of(container).add(control, QRect(left, top, width, height), parseLocks(locks));
}

} // namespace fw
