// Picture work outside a build (an import preview, an entry's pixel work on
// this thread) timed before and after one build in the same process: what a
// build leaves behind in the allocator shows there.
#pragma once
#include <QStringList>
#include <functional>

namespace bench {

// Runs `preview` and `pixelWork` over `photos` (after a first untimed round),
// then `build`, then both again; prints the CPU time and page faults of each
// per photo and the ratios after / before.
void outsideBuild(const QStringList& photos, const std::function<void(const QString&)>& preview,
                  const std::function<void(const QString&)>& pixelWork, const std::function<void()>& build);

} // namespace bench
