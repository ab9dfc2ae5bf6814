// The one way a picture the settings name (page background, slide-show and
// home buttons, custom arrows) enters the album: the bytes are read once,
// checked to be a web picture, and exactly those bytes are written, so what
// was checked is what is copied, whenever and by whichever step it is copied.
#pragma once
#include <QByteArray>
#include <QString>

#include "platform/folderitem.h"

namespace custompicture {

// True when `bytes` decode as a JPEG, PNG or GIF picture within the pixel bound.
bool isWebPicture(const QByteArray& bytes);

// The same for the file at the POSIX path `path` (a folder or a missing file
// is none).
bool isWebPictureFile(const QString& path);

enum class Copy {
    Copied,      // the picture is in the folder (or was there already)
    Missing,     // no file at the path
    NotAPicture, // refused: a file, but no web picture (or a folder)
    Failed,      // a web picture that could not be written
};

// Copies the picture at the colon path `colonPath` into `folder` under its
// own name, which `name` receives (when given) on success.
Copy copyInto(const QString& colonPath, const FolderItem& folder, QString* name = nullptr);

// "The file "<path>" is not a JPEG, PNG or GIF picture and is not put into
// the album." for the colon path `colonPath`.
QString refusal(const QString& colonPath);

} // namespace custompicture
