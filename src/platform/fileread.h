// Opening a file the album names (a picture, a movie, a template, a style
// sheet, the album itself) for reading. Only a regular file is opened, a link
// to one included: a named pipe's open waits for a writer that never comes, a
// device's read may never end, and a socket or a folder holds no file. What
// the path names is looked at before anything opens it, and once more on the
// descriptor, so a file swapped for a pipe in between is refused too.
#pragma once
#include <QIODevice>
#include <QString>

class QFile;

namespace fileread {

// Why the file at `path` is not read: empty for a regular file and for a path
// that names nothing (its open then fails as any missing file's does);
// otherwise the file named and what it is, as in
//   "/photos/a.jpg" is a named pipe (FIFO), not a file
QString refusal(const QString& path);

// Opens `path` read-only (close-on-exec): its descriptor, or -1 with `why`
// saying why (a refusal as above, or the system's reason).
int openDescriptor(const QString& path, QString* why = nullptr);

// The same as `file`, opened in `mode` (read-only, and perhaps unbuffered),
// which then owns the descriptor and closes it. The file keeps no name.
bool open(QFile& file, const QString& path, QString* why = nullptr,
          QIODevice::OpenMode mode = QIODevice::ReadOnly);

} // namespace fileread
