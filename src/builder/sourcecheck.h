// The pre-build check that the album will not write over its own sources: an
// output folder chosen so that "images" (or the folder itself) holds source
// files would have each picture replaced by its resized copy.
#pragma once
#include <QString>
#include <QStringList>

namespace builder {

// The album position of the first entry whose source file is also a file the
// build would write (compared by canonical path, so links and "images" being
// the sources folder are seen through); -1 when there is none.
// `sources` are the entries' absolute POSIX paths, `names` their output names.
int sourceOverwrittenByOutput(const QString& outFolder, const QStringList& names, const QStringList& sources,
                              const QString& indexName, const QString& suffix);

} // namespace builder
