// Helpers of the album image list editor shared by its source files: checked
// array access, the description areas' line ends, file types, output names,
// preview sizes and the build's limited error messages.
#pragma once
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include "platform/folderitem.h"
#include "settings/appstate.h"

class Main;

class QTextEdit;

namespace imagelist {

// Element i, or a failure when the list has none.
const QString& at(const QStringList& list, int i);
QString& at(QStringList& list, int i);

// Descriptions keep carriage returns; the text areas show them as lines.
QString areaText(const QTextEdit* area);
void setAreaText(QTextEdit* area, const QString& text);

// The name of the file-type table entry a file matches ("image/jpeg",
// "special/folder", ...); empty when none matches.
QString fileType(const FolderItem& file);
// True for the still-image types taken without a picture test.
bool isStillType(const QString& type);
bool isMovieType(const QString& type);
bool isTextType(const QString& type);

enum class Adder { Drop, Folder };
// The output name an added file gets in the album.
QString outputName(const QString& fileName, const QString& type, bool movie, bool fileCopy, Adder adder);

// The rotation code an added file starts with: the turn that stands a photo
// upright by its Exif orientation, "0" for anything else. Every way into the
// album (drop, folder load, Add Images, batch import, an older list without
// a code) uses it, so a photo comes out the same whichever way it came.
QString firstRotation(const FolderItem& file);

// `picture` turned by a rotation code the way the build turns the image (the
// build mirrors back first where the file's Exif orientation asks: exifMirror).
QImage turned(const QImage& picture, const QString& code);

// True when the file opens as a picture (the reader follows appState.quick).
bool opensAsPicture(const FolderItem& file);
// Reads a picture with the reader appState.quick chooses; `atLeast` allows a
// quicker scaled-down decode.
QImage readPicture(const QString& path, QSize atLeast = {});

// The info panel's preview of a w x h picture: its size, and the size the
// picture is drawn at from the top-left corner (larger only for the fixed
// 160 x 120 standard thumbnail).
struct PreviewPlan {
    QSize canvas;
    QSize drawn;
};
PreviewPlan previewPlan(int w, int h, int limit, bool standardThumbnail);
// The preview of `picture`, read from the file at `path`, which is mirrored
// back as its Exif orientation asks (the rotation code then turns it as the
// build does). Safe on a worker.
QImage makePreview(const QImage& picture, const PreviewPlan& plan, const QString& path);

// The preview turned for a rotation code: quarter turns scaled down to about
// 130 pixels high when they come out taller than 129.
QImage turnedPreview(const QImage& preview, const QString& code);
// The rotation buttons show `code` (an unknown code as 0), with no preview
// turned: what the panel shows of a turn before, or without, its picture.
void showRotationCode(Main& m, const QString& code);

// A failure message under the build's limit of three messages.
void limitedMessage(const QString& message);

} // namespace imagelist
