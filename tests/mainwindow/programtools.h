// Small helpers of the tests that run the program's start-up and its album
// commands: a file's bytes, an album path, a small photo on disk.
#pragma once
#include <QByteArray>
#include <QString>

namespace programtools {

// The whole file; empty when it cannot be read.
QByteArray fileBytes(const QString& path);
// The album's colon path of `path`.
QString colonOf(const QString& path);
// Writes a small JPEG at `path` (making its folder) and returns the path.
QString photo(const QString& path);
// The program started as at launch, with its menu; ending it ends nothing.
void startProgram();

} // namespace programtools
