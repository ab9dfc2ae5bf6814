// Helpers of the import window tests: pictures and movies on disk, and the
// album's six arrays read back.
#pragma once
#include <QString>
#include <QStringList>

namespace importtools {

// A JPEG of w x h (grey), or any format Qt writes by the path's extension.
bool writePicture(const QString& path, int w, int h, const char* format = nullptr);
// Sets the Exif orientation with exiftool; false when exiftool is missing.
bool setOrientation(const QString& path, int orientation);
// A one-second test movie made by ffmpeg; false when ffmpeg is missing.
bool makeMovie(const QString& path);
void writeText(const QString& path, const QByteArray& bytes);
// Empty when the six arrays have one length; otherwise their lengths.
QString arraysOutOfStep();
// The messages the scripted dialogs showed.
QStringList messages();

} // namespace importtools
