// Every turn of the event loop stamped while a probe's act runs: the longest
// gap between two turns, the moment of the build it ended after, and the
// interface thread's own CPU time in it (what is done there, apart from
// waiting, or waiting for a core on a busy machine).
#pragma once
#include <QElapsedTimer>
#include <QString>
#include <QTimer>

#include <algorithm>
#include <ctime>

#include "builder/stages.h"

namespace bench {

inline double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

class GapStamps {
public:
    qint64 longestMs = 0;
    double cpuInLongestMs = 0; // the interface thread's CPU time in the longest gap
    double mostCpuMs = 0;      // its most CPU time in any one gap
    int turns = 0;
    QString where = QStringLiteral("start"); // the build's last moment before the longest gap ended

    GapStamps()
    {
        builder::observer = [this](const QString& m, int index) { moment_ = m + QLatin1Char(' ') + QString::number(index); };
        stamp_.setInterval(0);
        QObject::connect(&stamp_, &QTimer::timeout, [this] {
            const qint64 now = clock_.nsecsElapsed() / 1000000;
            const double cpu = threadCpuMs();
            if (last_ >= 0) {
                if (now - last_ > longestMs) {
                    longestMs = now - last_;
                    cpuInLongestMs = cpu - lastCpu_;
                    where = moment_;
                }
                mostCpuMs = std::max(mostCpuMs, cpu - lastCpu_);
            }
            last_ = now;
            lastCpu_ = cpu;
            ++turns;
        });
        clock_.start();
        stamp_.start();
    }
    ~GapStamps() { stop(); }
    GapStamps(const GapStamps&) = delete;
    GapStamps& operator=(const GapStamps&) = delete;

    void stop()
    {
        stamp_.stop();
        builder::observer = nullptr;
    }

private:
    QElapsedTimer clock_;
    QTimer stamp_;
    qint64 last_ = -1;
    double lastCpu_ = 0;
    QString moment_ = QStringLiteral("start");
};

} // namespace bench
