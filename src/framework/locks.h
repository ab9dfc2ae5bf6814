// Control placement by left, top, width and height with edge locks: a control
// locked to an edge keeps its distance to that edge when its container resizes.
#pragma once
#include <QObject>
#include <QRect>
#include <QSize>
#include <QString>
#include <vector>

class QWidget;

namespace fw {

enum Lock { LockLeft = 1, LockTop = 2, LockRight = 4, LockBottom = 8 };

// Parses "LT", "LTRB", "TR" ... into Lock bits; an empty text means left and top.
int parseLocks(const QString& locks);

// The rectangle of a control placed at `designed` inside a container designed
// at `designSize`, after the container became `now`.
QRect lockedRect(const QRect& designed, int locks, const QSize& designSize, const QSize& now);

class EdgeLocks : public QObject {
public:
    // The container's current size is its designed size.
    explicit EdgeLocks(QWidget* container);
    static EdgeLocks& of(QWidget* container);
    void add(QWidget* control, const QRect& designed, int locks);
    void apply();
    // Moves and resizes `control`'s designed rectangle by the given amounts,
    // when locks of `container` place it.
    static void reshape(QWidget* container, QWidget* control, int dx, int dy, int dw, int dh);
    // The container's design grows by `delta`: controls keep their places
    // when it grows by as much.
    static void growDesign(QWidget* container, QSize delta);
    QSize designSize() const { return design_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        QWidget* control;
        QRect designed;
        int locks;
    };
    QWidget* container_;
    QSize design_;
    std::vector<Entry> entries_;
};

// Makes `control` a child of `container` placed at (left, top, width, height)
// with the given locks ("LT" by default). The container must already have its
// designed size when its first control is placed.
void place(QWidget* control, QWidget* container, int left, int top, int width, int height,
           const QString& locks = QStringLiteral("LT"));

} // namespace fw
