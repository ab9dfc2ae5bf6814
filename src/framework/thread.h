// The cooperative thread: its body runs on the interface thread, started from
// the event loop, and gives the event loop a turn at each Yield, so interface
// code never runs in the middle of one of the body's statements.
#pragma once
#include <QElapsedTimer>
#include <QObject>
#include <functional>

namespace fw {

class Thread : public QObject {
    Q_OBJECT
public:
    explicit Thread(QObject* parent = nullptr);

    // Schedules `body` to start from the event loop. Refused (false) while a
    // body is scheduled or running.
    bool Run(std::function<void()> body);
    bool isRunning() const { return state_ != Idle; }

    // Gives the event loop a turn, at most once every `interval` ms so a long
    // loop does not spend its time in the event loop.
    void Yield();
    // True when Yield would give the event loop its turn now.
    bool turnDue() const { return !sinceYield_.isValid() || sinceYield_.elapsed() >= intervalMs_; }
    // Gives the event loop a turn now.
    void YieldNow();
    void setYieldInterval(int ms) { intervalMs_ = ms; }

signals:
    void finished();

private:
    enum State { Idle, Scheduled, Running };
    State state_ = Idle;
    int intervalMs_ = 20;
    QElapsedTimer sinceYield_;
};

} // namespace fw
