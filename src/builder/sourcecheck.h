// The pre-build check that the album will not write over its own sources: an
// output folder chosen so that "images" (or the folder itself) holds source
// files would have each picture replaced by its resized copy.
#pragma once
#include <QString>
#include <QStringList>

namespace builder {

// The POSIX paths of the files the album's colon paths name ("" for one that
// names none). Looks at the folders on the way: off the interface thread for
// a long album.
QStringList sourcePaths(const QStringList& colonPaths);

// The album position of the first entry whose source file is also a file the
// build would write (compared by canonical path, so links and "images" being
// the sources folder are seen through); -1 when there is none.
// `sources` are the entries' absolute POSIX paths, `names` their output names.
int sourceOverwrittenByOutput(const QString& outFolder, const QStringList& names, const QStringList& sources,
                              const QString& indexName, const QString& suffix);

} // namespace builder
