// Helpers of the wizard tests: an album of pictures on disk with an output
// folder, and the deferred deletion of closed windows.
#pragma once
#include <QColor>
#include <QString>
#include <QStringList>

namespace wizardtools {

// A JPEG (or any format by the path's extension) of w x h in one colour.
bool writePicture(const QString& path, int w, int h, const QColor& colour = Qt::gray);
// Sets albumModel's arrays to `names` with sources at `sourceFolder`/<name>
// (each a w x h picture written there), and the output folder to `out`.
void makeAlbum(const QStringList& names, const QString& sourceFolder, const QString& out, int w = 64, int h = 48);
// Runs the deferred deletions of closed windows.
void flushDeletes();
QByteArray readFile(const QString& path);

} // namespace wizardtools
