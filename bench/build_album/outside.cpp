/*
 * Measures an import preview and one entry's pixel work per photo on the calling thread, before
 * and after a build, to show what the build leaves behind. A first pass warms files and code, then
 * perPhoto takes three timed rounds of each callback.
 */
#include "outside.h"

#include <algorithm>
#include <cstdio>
#include <vector>
#include <sys/resource.h>

namespace bench {

namespace {

struct ThreadWork {
    double cpuMs = 0;
    double faults = 0;
};

ThreadWork threadWorkNow()
{
    rusage u{};
    // RUSAGE_THREAD counts only this thread, so work other threads do is left out of the figures.
    getrusage(RUSAGE_THREAD, &u);
    return {(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3,
            double(u.ru_minflt)};
}

// The work per photo on this thread, as the median of three rounds.
ThreadWork perPhoto(const QStringList& photos, const std::function<void(const QString&)>& work)
{
    std::vector<ThreadWork> rounds;
    for (int r = 0; r < 3; ++r) {
        const ThreadWork before = threadWorkNow();
        for (const QString& p : photos)
            work(p);
        const ThreadWork after = threadWorkNow();
        rounds.push_back({(after.cpuMs - before.cpuMs) / photos.size(), (after.faults - before.faults) / photos.size()});
    }
    std::sort(rounds.begin(), rounds.end(), [](const ThreadWork& a, const ThreadWork& b) { return a.cpuMs < b.cpuMs; });
    // The middle round by CPU time; its page faults come with it and are not a median of their
    // own.
    return rounds[1];
}

} // namespace

void outsideBuild(const QStringList& photos, const std::function<void(const QString&)>& preview,
                  const std::function<void(const QString&)>& pixelWork, const std::function<void()>& build)
{
    for (const QString& p : photos) { // files in the page cache, code and tables warm
        preview(p);
        pixelWork(p);
    }
    const ThreadWork previewBefore = perPhoto(photos, preview);
    const ThreadWork workBefore = perPhoto(photos, pixelWork);
    // The build runs between the two measurements, so both callbacks are measured against the same
    // warm state.
    build();
    const ThreadWork previewAfter = perPhoto(photos, preview);
    const ThreadWork workAfter = perPhoto(photos, pixelWork);
    std::printf("outside a build, per photo (%lld photos, median of 3 rounds), before / after one build:\n",
                qlonglong(photos.size()));
    const auto line = [](const char* what, const ThreadWork& b, const ThreadWork& a) {
        // The ratio is after over before: above 1 means the work costs more after the build.
        std::printf("  %-22s %6.1f / %6.1f ms CPU (ratio %.2f), %6.0f / %6.0f page faults\n", what, b.cpuMs, a.cpuMs,
                    a.cpuMs / b.cpuMs, b.faults, a.faults);
    };
    line("import preview", previewBefore, previewAfter);
    line("an entry's pixel work", workBefore, workAfter);
}

} // namespace bench
