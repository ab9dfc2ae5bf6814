/*
 * Helpers shared by the image list editor's source files. Checked list access throws fw::Failure
 * on a bad position. Descriptions keep '\r' line ends while the text areas show '\n'. The rest
 * covers file-type tests, the output name of an added file, the start rotation and the panel
 * preview. For a preview, previewPlan sizes the canvas and the drawn picture, makePreview paints
 * the Exif-mirrored picture onto a white canvas, and turnedPreview applies the rotation code to
 * the result.
 */
#include <QPainter>
#include <QSignalBlocker>
#include <QTextDocument>
#include <QTextEdit>

#include "builder/builderrors.h"
#include "builder/imgscale.h"
#include "framework/guard.h"
#include "imagelist/imagelist.h"
#include "mainwindow/main.h"
#include "platform/filetypes.h"
#include "platform/picture.h"
#include "settings/appstate.h"
#include "settings/vars.h"
#include "watermark/orientation.h"

namespace imagelist {

const QString& at(const QStringList& list, int i)
{
    // A negative or past-the-end position throws instead of reaching QStringList's unchecked
    // operator[].
    if (i < 0 || i >= list.size())
        throw fw::Failure("album position out of range");
    return list[i];
}

QString& at(QStringList& list, int i)
{
    if (i < 0 || i >= list.size())
        throw fw::Failure("album position out of range");
    return list[i];
}

QString areaText(const QTextEdit* area)
{
    QString text = area->toPlainText();
    // Each shown line break goes back as a single carriage return, so "a\nb" is stored as "a\rb".
    text.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    return text;
}

void setAreaText(QTextEdit* area, const QString& text)
{
    QString shown = text;
    // "\r\n" is replaced first so that it becomes one line break; with the lone '\r' replaced
    // first, "a\r\nb" would show as "a\n\nb".
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Text put in by the program is no typed edit: it neither marks the
    // album nor is stored back by the next commit of the panel.
    const QSignalBlocker quiet(area);
    area->setPlainText(shown);
    area->document()->setModified(false);
}

namespace {

// The match ignores case, so "Text/Plain" matches "text/plain".
bool inList(const QString& type, std::initializer_list<const char*> names)
{
    for (const char* n : names)
        if (type.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

QString fileType(const FolderItem& file)
{
    // A null file gives an empty type without asking the type table.
    return file.isNull() ? QString() : FileTypes::typeOf(file);
}

bool isStillType(const QString& type)
{
    return FileTypes::directImageNames().contains(type, Qt::CaseInsensitive);
}

bool isMovieType(const QString& type)
{
    return FileTypes::movieNames().contains(type, Qt::CaseInsensitive);
}

bool isTextType(const QString& type)
{
    return inList(type, {"text", "application/text", "text/plain"});
}

QString outputName(const QString& n, const QString& type, bool movie, bool fileCopy, Adder adder)
{
    // This is the first dot, so "my.photo.png" becomes "my.jpg" below.
    const int dot = n.indexOf(QLatin1Char('.'));
    if (type.compare(QLatin1String("image/jpeg"), Qt::CaseInsensitive) == 0) {
        // Only a folder add of a dotless JPEG that is not a file copy gets ".jpeg"; every other
        // JPEG keeps its name.
        if (adder == Adder::Folder && dot < 0 && !fileCopy)
            return n + QStringLiteral(".jpeg");
        return n;
    }
    if (adder == Adder::Folder && movie)
        return n;
    if (fileCopy)
        return n;
    // Other files end in "jpg", for example "photo.png" becomes "photo.jpg" and "photo" becomes
    // "photo.jpg".
    if (dot < 0)
        return n + QStringLiteral(".jpg");
    return n.left(dot + 1) + QStringLiteral("jpg");
}

QString firstRotation(const FolderItem& file)
{
    return QString::number(GetOrientation(file.path(), false));
}

QImage turned(const QImage& picture, const QString& code)
{
    const int degrees = turnOf(code);
    // A code that turns by 0 degrees returns the picture untouched.
    return degrees == 0 ? picture : picture::rotate(picture, degrees);
}

QImage readPicture(const QString& path, QSize atLeast)
{
    // A nonzero quick setting takes the general reader; zero takes the JPEG reader.
    return appState.quick != 0 ? picture::read(path, atLeast) : picture::readJpeg(path, atLeast);
}

bool opensAsPicture(const FolderItem& file)
{
    // Told from the header: a dropped file decoded here would hold the
    // interface for as long as its decode takes.
    return picture::declaresPicture(file.path(), appState.quick == 0);
}

PreviewPlan previewPlan(int w, int h, int t, bool standardThumbnail)
{
    // A picture with no size gives an empty plan, which GetInfo treats as nothing to show.
    if (w <= 0 || h <= 0)
        return {};
    // A wide, low picture is fitted to 200 wide, so 400x100 gives 200x50 for both sizes.
    if (w > 200 && h < 120) {
        const QSize s(200, int(200.0 * h / w));
        return {s, s};
    }
    if (standardThumbnail)
        return {QSize(160, 120), QSize(int(double(t) * w / h), t)};
    QSize s = h < t ? QSize(w, h) : QSize(int(double(t) * w / h), t);
    // For example, with t=148 a 300x400 picture first plans as 111x148, then as 97x130.
    if (s.height() > 129)
        s = QSize(int(130.0 * w / h), 130);
    return {s, s};
}

QImage makePreview(const QImage& picture, const PreviewPlan& plan, const QString& path)
{
    // Mirroring a copy leaves the caller's picture as it was.
    QImage standing = picture;
    mirrorBack(standing, exifMirror(path));
    QImage preview(plan.canvas, QImage::Format_ARGB32);
    preview.fill(Qt::white);
    QPainter p(&preview);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRect(QPoint(0, 0), plan.drawn), standing);
    return preview;
}

QImage turnedPreview(const QImage& preview, const QString& code)
{
    if (code == QLatin1String("2"))
        return picture::rotate(preview, 180);
    if (code != QLatin1String("1") && code != QLatin1String("3"))
        return preview;
    QImage turned = picture::rotate(preview, code == QLatin1String("1") ? 90 : 270);
    const int w = turned.width(), h = turned.height();
    // A 197x148 preview turned to 148x197 is scaled by 97/148, to about 130 high.
    if (h > 129 && w > 0)
        Main::scaleit(turned, double(int(130.0 * w / h)) / w);
    return turned;
}

void limitedMessage(const QString& message)
{
    builder::reportError(message);
}

} // namespace imagelist
