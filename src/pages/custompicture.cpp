#include "pages/custompicture.h"

#include <QBuffer>
#include <QColorSpace>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include "platform/fileread.h"
#include "platform/filewriter.h"
#include "platform/picture.h"
#include "platform/pixelbound.h"
#include "platform/picturedata.h"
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

// What a browser takes from a picture's bytes: its first picture (as a
// digest of its pixels, so two looks never hold two whole pictures), how many
// follow and how often they loop, how it stands and its colours.
struct Look {
    bool picture = false; // false: no JPEG, PNG or GIF within the pixel bound
    QSize size;
    QImage::Format format = QImage::Format_Invalid;
    size_t pixels = 0;
    int frames = 0, loops = 0;
    QImageIOHandler::Transformations standing;
    QColorSpace colours;
    bool operator==(const Look& o) const
    {
        return picture == o.picture && size == o.size && format == o.format && pixels == o.pixels
            && frames == o.frames && loops == o.loops && standing == o.standing && colours == o.colours;
    }
};

// A digest of the pixels only. A row of fewer than eight bits a pixel ends
// in a byte whose last bits hold no pixel: the PNG reader leaves them as the
// memory was, so two decodes of one picture differ there, and they are left
// out (or a one-bit picture would read as another picture now and then).
size_t pixelDigest(const QImage& image)
{
    const qint64 rowBits = qint64(image.width()) * image.depth();
    const qsizetype wholeBytes = qsizetype(rowBits / 8);
    const int lastBits = int(rowBits % 8);
    // Format_MonoLSB keeps its first pixel in the lowest bit, the others
    // theirs in the highest.
    const uchar lastMask = image.format() == QImage::Format_MonoLSB ? uchar(0xFF >> (8 - lastBits))
                                                                    : uchar(0xFF << (8 - lastBits));
    const QList<QRgb> table = image.colorTable();
    size_t digest = qHashRange(table.cbegin(), table.cend());
    for (int y = 0; y < image.height(); ++y) {
        const uchar* row = image.constScanLine(y);
        digest = qHash(QByteArrayView(reinterpret_cast<const char*>(row), wholeBytes), digest);
        if (lastBits)
            digest = qHash(uchar(row[wholeBytes] & lastMask), digest);
    }
    return digest;
}

Look lookOf(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(false);
    static const QList<QByteArray> accepted{"jpeg", "png", "gif"};
    if (!accepted.contains(reader.format()) || !picture::withinPixelBound(reader.size()))
        return {};
    Look look;
    look.standing = reader.transformation();
    look.frames = reader.imageCount();
    look.loops = reader.loopCount();
    const QImage first = reader.read();
    if (first.isNull())
        return {};
    look.picture = true;
    look.size = first.size();
    look.format = first.format();
    look.pixels = pixelDigest(first);
    look.colours = first.colorSpace();
    return look;
}

} // namespace

bool isWebPictureFile(const QString& path)
{
    QByteArray bytes;
    return readPicture(path, bytes) && !publishedBytes(bytes).isEmpty();
}

QByteArray publishedBytes(const QByteArray& bytes)
{
    const Look look = lookOf(bytes);
    if (!look.picture)
        return {};
    const QByteArray bare = picturedata::withoutMetadata(bytes);
    // Written only when it shows just as the file does.
    return lookOf(bare) == look ? bare : QByteArray();
}

Copy copyInto(const QString& colonPath, const FolderItem& folder, QString* name)
{
    const FolderItem source = GetFolderItemModule::GetFolderItemFromAbsolutePath(colonPath);
    if (source.isNull() || !QFileInfo::exists(source.path()))
        return Copy::Missing;
    QByteArray bytes;
    if (!readPicture(source.path(), bytes))
        return Copy::NotAPicture;
    const QByteArray published = publishedBytes(bytes);
    if (published.isEmpty())
        return Copy::NotAPicture;
    const FolderItem target = folder.isNull() ? FolderItem() : folder.Child(source.Name());
    if (target.isNull())
        return Copy::Failed;
    // A picture kept in the output folder itself is already in place: it is
    // the user's own file, and is left as it is.
    if (!(target == source) && !filewriter::write(target.path(), published).ok)
        return Copy::Failed;
    if (name)
        *name = source.Name();
    return Copy::Copied;
}

namespace {

QString customRefusalMessage(const QString& path)
{
    if (const QString why = fileread::refusal(path); !why.isEmpty())
        return QStringLiteral("The picture was not read: ") + why + QStringLiteral("; it is not put into the album.");
    if (const QString over = picture::overPixelBound(QFileInfo(path).fileName(), path); !over.isEmpty())
        return over;
    return QStringLiteral("The file \"") + path
        + QStringLiteral("\" is not a JPEG, PNG or GIF picture and is not put into the album.");
}

} // namespace

QString refusal(const QString& colonPath)
{
    const FolderItem file = GetFolderItemModule::GetFolderItemFromAbsolutePath(colonPath);
    return customRefusalMessage(file.isNull() ? colonPath : file.path());
}

QString refusalOf(const QString& path)
{
    return isWebPictureFile(path) ? QString() : customRefusalMessage(path);
}

QString refusalWhenChosen(const QString& path)
{
    const QSize declared = picture::headerSize(path);
    if (!declared.isValid() || qint64(declared.width()) * declared.height() <= kWholeCheckPixels)
        return refusalOf(path);
    QFile f;
    if (!fileread::open(f, path))
        return customRefusalMessage(path);
    const bool web = picturedata::isWebFormat(f.peek(8));
    f.close();
    return web && picture::declaresPicture(path, false) ? QString() : customRefusalMessage(path);
}

} // namespace custompicture
