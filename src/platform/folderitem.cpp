/*
 * Keeps one absolute, cleaned path (an empty path makes the item null) and answers each question
 * about it through Qt's file classes at the time it is asked. Copies go through filewriter::copy,
 * so a failed copy leaves the target as it was. Type, creator and comment live in user extended
 * attributes, where an empty value removes the attribute.
 */
#include "platform/folderitem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/filewriter.h"

#include <sys/xattr.h>

namespace {

QByteArray readAttr(const QString& path, const char* name)
{
    const QByteArray p = QFile::encodeName(path);
    // A value longer than this buffer, a missing attribute or any error makes getxattr fail, and
    // the result is then an empty array.
    char buf[1024];
    ssize_t n = getxattr(p.constData(), name, buf, sizeof buf);
    return n > 0 ? QByteArray(buf, int(n)) : QByteArray();
}

void writeAttr(const QString& path, const char* name, const QByteArray& value)
{
    const QByteArray p = QFile::encodeName(path);
    // An empty value removes the attribute rather than storing an empty one; neither call's result
    // is checked.
    if (value.isEmpty())
        removexattr(p.constData(), name);
    else
        setxattr(p.constData(), name, value.constData(), size_t(value.size()), 0);
}

} // namespace

FolderItem::FolderItem(const QString& posixPath)
    : path_(posixPath.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(posixPath).absoluteFilePath()))
{
}

QString FolderItem::Name() const
{
    // QFileInfo gives an empty file name for the root, so the root names itself.
    if (path_ == QLatin1String("/"))
        return QStringLiteral("/");
    return QFileInfo(path_).fileName();
}

FolderItem FolderItem::Parent() const
{
    if (isNull() || path_ == QLatin1String("/"))
        return {};
    return FolderItem(QFileInfo(path_).path());
}

FolderItem FolderItem::Child(const QString& name) const
{
    // Refusing these keeps every child a direct entry of this folder.
    if (isNull() || name.isEmpty() || name.contains(QLatin1Char('/')) || name == QLatin1String(".")
        || name == QLatin1String(".."))
        return {};
    // Avoids "//name" when the parent is the root.
    return FolderItem(path_ == QLatin1String("/") ? QLatin1Char('/') + name : path_ + QLatin1Char('/') + name);
}

bool FolderItem::Exists() const { return !isNull() && QFileInfo::exists(path_); }
bool FolderItem::Directory() const { return !isNull() && QFileInfo(path_).isDir(); }

bool FolderItem::CreateAsFolder() const
{
    // mkdir fails on a folder that already exists, so Directory() turns that case into success; a
    // plain file at the path still gives false.
    return !isNull() && (QDir().mkdir(path_) || Directory());
}

bool FolderItem::Delete() const
{
    if (!Exists())
        return false;
    return Directory() ? QDir().rmdir(path_) : QFile::remove(path_);
}

bool FolderItem::CopyFileTo(const FolderItem& target) const
{
    if (isNull() || target.isNull() || Directory())
        return false;
    // Copying a file onto itself writes nothing and counts as done.
    if (target.path_ == path_)
        return true;
    return filewriter::copy(path_, target.path_).ok;
}

qint64 FolderItem::Length() const { return isNull() ? 0 : QFileInfo(path_).size(); }

QDateTime FolderItem::ModificationDate() const { return QFileInfo(path_).lastModified(); }

bool FolderItem::setModificationDate(const QDateTime& when) const
{
    QFile f(path_);
    // ExistingOnly keeps a missing path from being created just to set its date.
    if (!f.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        return false;
    return f.setFileTime(when, QFileDevice::FileModificationTime);
}

QDateTime FolderItem::CreationDate() const
{
    QFileInfo info(path_);
    QDateTime born = info.birthTime();
    return born.isValid() ? born : info.lastModified();
}

QString FolderItem::MacType() const { return QString::fromLatin1(readAttr(path_, "user.pellivo.type")); }
QString FolderItem::MacCreator() const { return QString::fromLatin1(readAttr(path_, "user.pellivo.creator")); }

void FolderItem::setTypeAndCreator(const QString& type, const QString& creator) const
{
    if (!Exists())
        return;
    writeAttr(path_, "user.pellivo.type", type.toLatin1());
    writeAttr(path_, "user.pellivo.creator", creator.toLatin1());
}

QString FolderItem::Comment() const { return QString::fromUtf8(readAttr(path_, "user.xdg.comment")); }

void FolderItem::setComment(const QString& comment) const
{
    if (Exists())
        writeAttr(path_, "user.xdg.comment", comment.toUtf8());
}
