// The custom logo's size, read from its file's header: choosing a logo or
// opening an album decodes nothing of it; the build reads its pixels when it
// writes the logo into the album.
#pragma once
#include <QSize>

#include "platform/folderitem.h"

namespace albumdoc {

// The size the header of the logo `file` declares, for a JPEG the readers
// take; invalid for any other file. A pipe, a device or a folder at that
// path is never opened: a message names it, as for the album's other
// pictures (`what` names the picture in it).
QSize namedPictureSize(const FolderItem& file, const QString& what, bool jpegOnly);

// The size of the custom logo that vars.Customlogopath names; invalid when
// it names no JPEG the readers take (the product's logo is used then).
QSize customLogoSize();

} // namespace albumdoc
