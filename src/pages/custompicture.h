// The one way a picture the settings name (page background, slide-show and
// home buttons, custom arrows) enters the album: the bytes are read once,
// checked to be a web picture, and only its picture goes into the album (no
// metadata, comments or bytes behind its end), checked to show just as the
// file does; what was checked is what is written, whenever and by whichever
// step it is copied.
#pragma once
#include <QByteArray>
#include <QString>

#include "platform/folderitem.h"

namespace custompicture {

// True when the file at the POSIX path `path` is a web picture that copyInto
// publishes (a folder or a missing file is none).
bool isWebPictureFile(const QString& path);

// The bytes `bytes` are published as: the picture alone, lossless
// (picturedata::withoutMetadata), when it is a web picture and shows just as
// `bytes` do (same pixels, frames, loops, orientation and colours); else none.
QByteArray publishedBytes(const QByteArray& bytes);

enum class Copy {
    Copied,      // the picture is in the folder (or was there already)
    Missing,     // no file at the path
    NotAPicture, // refused: a file, but no web picture (or a folder)
    Failed,      // a web picture that could not be written
};

// Copies the picture at the colon path `colonPath` into `folder` under its
// own name (its published bytes), which `name` receives (when given) on
// success. One that does not show alike once bare is refused as no picture.
Copy copyInto(const QString& colonPath, const FolderItem& folder, QString* name = nullptr);

// Why the picture at the colon path `colonPath` is not put into the album,
// naming the file: a pipe, device, socket or folder (fileread::refusal, "The
// picture was not read: … ; it is not put into the album."), more pixels
// than the readers take (picture::overPixelBound), else "The file "<path>" is
// not a JPEG, PNG or GIF picture and is not put into the album."
QString refusal(const QString& colonPath);

// The check a window makes as a picture is chosen, the one the build makes:
// empty when the file at the POSIX path `path` is put into the album (the
// same as isWebPictureFile), else its refusal as above.
QString refusalOf(const QString& path);

// The same check for a picture of ordinary size; one that declares more than
// `kWholeCheckPixels` is checked by its header alone (a file, a JPEG, PNG or
// GIF within the pixel bound): reading it whole twice would hold the window
// for seconds, and the build makes the whole check when it copies it.
inline constexpr qint64 kWholeCheckPixels = 4'000'000;
QString refusalWhenChosen(const QString& path);

} // namespace custompicture
