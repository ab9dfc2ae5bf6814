#include "pages/custompicture.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include "platform/fileread.h"
#include "platform/filewriter.h"
#include "platform/picture.h"
#include "settings/vars.h"

namespace custompicture {

namespace {

// Larger than any picture a page shows as a button or a background; the file
// is read whole so that the bytes checked are the bytes written.
constexpr qint64 kMaxBytes = qint64(256) << 20;

// The bytes of the regular file at `path`; false for anything else.
bool readPicture(const QString& path, QByteArray& bytes)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists() || !info.isFile() || info.size() > kMaxBytes)
        return false;
    QFile file;
    if (!fileread::open(file, path))
        return false;
    bytes = file.read(kMaxBytes + 1);
    return bytes.size() <= kMaxBytes;
}

} // namespace

bool isWebPicture(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return false;
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(false);
    static const QList<QByteArray> accepted{"jpeg", "png", "gif"};
    if (!accepted.contains(reader.format()) || !picture::withinPixelBound(reader.size()))
        return false;
    return !reader.read().isNull();
}

bool isWebPictureFile(const QString& path)
{
    QByteArray bytes;
    return readPicture(path, bytes) && isWebPicture(bytes);
}

Copy copyInto(const QString& colonPath, const FolderItem& folder, QString* name)
{
    const FolderItem source = GetFolderItemModule::GetFolderItemFromAbsolutePath(colonPath);
    if (source.isNull() || !QFileInfo::exists(source.path()))
        return Copy::Missing;
    QByteArray bytes;
    if (!readPicture(source.path(), bytes) || !isWebPicture(bytes))
        return Copy::NotAPicture;
    const FolderItem target = folder.isNull() ? FolderItem() : folder.Child(source.Name());
    if (target.isNull())
        return Copy::Failed;
    // A picture kept in the output folder itself is already in place.
    if (!(target == source) && !filewriter::write(target.path(), bytes).ok)
        return Copy::Failed;
    if (name)
        *name = source.Name();
    return Copy::Copied;
}

QString refusal(const QString& colonPath)
{
    const FolderItem file = GetFolderItemModule::GetFolderItemFromAbsolutePath(colonPath);
    return QStringLiteral("The file \"") + (file.isNull() ? colonPath : file.path())
        + QStringLiteral("\" is not a JPEG, PNG or GIF picture and is not put into the album.");
}

} // namespace custompicture
