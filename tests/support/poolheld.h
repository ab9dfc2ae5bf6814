// Every thread of a pool held until released, or for 20 seconds at most (a
// watchdog, so a test of code that queues its work there fails instead of
// hanging), and a wait for a condition. Qt's raster painting runs pieces of
// every paint on Qt's global pool and waits for them.
#pragma once
#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>

#include <atomic>
#include <functional>

class PoolHeld {
public:
    explicit PoolHeld(QThreadPool& pool = *QThreadPool::globalInstance()) : threads_(pool.maxThreadCount())
    {
        for (int i = 0; i < threads_; ++i)
            pool.start([this] {
                ++holding_;
                for (int waited = 0; !released_.load() && waited < 20000; waited += 2)
                    QThread::msleep(2);
                ++left_; // the last look at this object
            });
        while (holding_.load() < threads_)
            QThread::msleep(1);
    }
    // Waits for the holders to leave, not for the work queued behind them.
    ~PoolHeld()
    {
        released_ = true;
        while (left_.load() < threads_)
            QThread::msleep(1);
    }
    PoolHeld(const PoolHeld&) = delete;
    PoolHeld& operator=(const PoolHeld&) = delete;

private:
    const int threads_;
    std::atomic<int> holding_{0};
    std::atomic<int> left_{0};
    std::atomic<bool> released_{false};
};

// Waits, at most `limitMs` (20 seconds unless told), for `done`, serving
// events between looks or not.
inline bool waitFor(const std::function<bool()>& done, bool serveEvents, int limitMs = 20000)
{
    for (int waited = 0; waited < limitMs; waited += 5) {
        if (done())
            return true;
        if (serveEvents)
            QCoreApplication::processEvents();
        QThread::msleep(5);
    }
    return done();
}
