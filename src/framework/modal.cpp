#include "framework/modal.h"

#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

namespace fw {

namespace {

// Ends the loop when the window is hidden by the program (a close, hide());
// a minimise is a hide the window system reports, and does not end it.
class HideWatcher : public QObject {
public:
    explicit HideWatcher(QEventLoop& loop) : loop_(loop) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Hide && !event->spontaneous())
            loop_.quit();
        return false;
    }

private:
    QEventLoop& loop_;
};

} // namespace

void showModal(QWidget& window)
{
    QPointer<QWidget> guarded(&window);
    QEventLoop loop;
    HideWatcher watcher(loop);
    window.installEventFilter(&watcher);
    QObject::connect(&window, &QObject::destroyed, &loop, &QEventLoop::quit);
    window.setWindowModality(Qt::ApplicationModal);
    window.show();
    window.raise();
    window.activateWindow();
    if (guarded && guarded->isVisible())
        loop.exec();
    if (guarded)
        guarded->removeEventFilter(&watcher);
}

} // namespace fw
