// The full-size output image of an album entry: scaled to the album's image
// size and written as JPEG, or copied unchanged where nothing was done to it,
// with the file dates and comment the watermark editor asks for.
#pragma once
#include <QImage>
#include <QSize>
#include <QString>

#include "builder/imagepipeline.h"
#include "platform/folderitem.h"

// Output size of a picture of `source` size for the image size `size` and the
// side rule `mode` (0 height, 1 width, 2 longer side). A picture is never
// enlarged; an unknown mode gives 0 x 0.
QSize imageTargetSize(QSize source, int size, int mode);

// Scales the picture of album entry `index` to the album's image size and
// saves it as the entry's output image "images/<name>"; sets vars.tempWi and
// vars.tempHe to the saved size.
void Imgscale(const QImage& picture, const QString& name, int index);

// Writes one output image: a movie is copied; otherwise the source is copied
// unchanged when the copy option allows it (rotation "0", not forced, no
// full-size watermark, a source a browser shows), else `picture` is written
// as JPEG at the album's quality (PNG for a ".png" output). Applies the fixed
// dates and comment of the watermark settings.
void SavePictures(const FolderItem& source, const FolderItem& output, const QImage& picture,
                  const QString& rotation, bool force);

// The output image name of album entry `index`: JPEG names and, with the copy
// option on, every name unchanged; otherwise the extension becomes "jpg".
QString ChangeFileSuffix(int index);

// ---- the image step's forms, for pictures the pipeline prepared ----

// Imgscale for a picture whose pixels may be smaller than its logical size;
// uses `ready` when it matches the target. Returns the picture written (null
// when the step failed).
QImage Imgscale(const imagework::Picture& picture, const QString& name, int index,
                const PreparedImage* ready);

// SavePictures that writes `ready`'s encoded bytes when they were made at the
// quality used.
void SavePictures(const FolderItem& source, const FolderItem& output, const imagework::Picture& picture,
                  const QString& rotation, bool force, const PreparedImage* ready);

// The JPEG quality SavePictures writes at: the album's, or 60 below 25.
int effectiveImageQuality(int quality);

// Copying the source unchanged: the copy option on, rotation "0", not forced,
// no watermark on full-size images, and a source a browser shows.
bool savesByCopy(const FolderItem& source, const QString& rotation, bool force);

// Whether `source` is a JPEG, PNG or GIF file by its first bytes, a picture a
// browser shows as it is; a TIFF, or a file that cannot be read, is not.
bool showsInBrowser(const FolderItem& source);

// Counter-clockwise turn of a rotation code ("1" 90, "2" 180, "3" 270
// degrees); other codes leave the picture.
int turnOf(const QString& rotation);

// The reader rule: the JPEG reader in JPEG-only mode and for JPEG files.
bool readsAsJpeg(const FolderItem& source);

// The progress window's two lines and bar for album entry `index`.
void showImageProgress(int index, const QString& action);
