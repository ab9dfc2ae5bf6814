// The thumbnail of an album image: sized by the album's thumbnail rules,
// written as a JPEG of quality 75 into "thumbnails", shown in the progress
// window, and remembered in the build's largest thumbnail size.
#pragma once
#include <QImage>
#include <QSize>

#include "builder/imagepipeline.h"
#include "platform/folderitem.h"

// Thumbnail size of a picture of `source` size for the size `size`, the side
// rule `mode` (0 height, 1 width, 2 larger side) and the box rule `box`.
QSize thumbnailSize(QSize source, int size, int mode, bool box);

// Makes the thumbnail of album entry `index` from `source` into `file`,
// appends the file to the upload list and raises Main's FMaxWidth and
// FMaxHeight. Throws fw::Failure when no thumbnail picture can be made.
void CreateThumbnail(const QImage& source, const FolderItem& file, int index);

// The image step's form: `source` may be DCT-reduced; `ready` is used when the
// pipeline already made a thumbnail of the right size.
void CreateThumbnail(const imagework::Picture& source, const FolderItem& file, int index,
                     const PreparedImage* ready);

// CreateThumbnail without the upload list: makes and writes the thumbnail and
// raises the largest thumbnail size; false (reported) when no file was written.
bool WriteThumbnail(const imagework::Picture& source, const FolderItem& file, int index,
                    const PreparedImage* ready);
