/*
 * Runs a body on the event loop's thread: Run queues it with a zero-delay timer, and the body's
 * Yield calls let pending events run, at most once per interval since the last turn.
 */
#include "framework/thread.h"

#include <QCoreApplication>
#include <QTimer>

namespace fw {

Thread::Thread(QObject* parent) : QObject(parent) {}

bool Thread::Run(std::function<void()> body)
{
    if (state_ != Idle)
        return false;
    // Scheduled already counts as busy, so a second Run made before the timer fires is refused.
    state_ = Scheduled;
    QTimer::singleShot(0, this, [this, body = std::move(body)] {
        state_ = Running;
        sinceYield_.start();
        try {
            body();
        } catch (...) {
            // The body guards its own routines; this only keeps the state sane.
        }
        state_ = Idle;
        emit finished();
    });
    return true;
}

void Thread::Yield()
{
    if (!turnDue())
        return;
    YieldNow();
}

void Thread::YieldNow()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    sinceYield_.start();
}

} // namespace fw
