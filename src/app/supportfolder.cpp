/*
 * Finds the compiled-in files under ":/support", picks the support folder in the user's data
 * folder, makes it and copies each file into it. Every copy is checked first for a climbing or
 * absolute path, links below the folder and a source that is not a plain file; a refused or failed
 * copy is counted and the rest go on.
 */
#include "app/supportfolder.h"

#include "platform/bundled.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <filesystem>
#include <system_error>

#include "platform/filewriter.h"
#include "platform/folderitem.h"

namespace support {
namespace {

constexpr auto kBundled = ":/support";

// True when `relative` stays inside the folder it is resolved against.
bool staysInside(const QString& relative)
{
    // "a/../b" fails at its ".." part; "/x" fails as absolute and "\x" as rooted.
    if (relative.isEmpty() || QDir::isAbsolutePath(relative) || relative.startsWith(QLatin1Char('\\')))
        return false;
    for (const QString& part : relative.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        if (part == QLatin1String(".."))
            return false;
    return true;
}

// No part of the target's path below `root` may be a link, or a write could
// be sent outside the folder.
bool noLinksBelow(const QString& root, const QString& relative)
{
    QString path = root;
    for (const QString& part : relative.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        path += QLatin1Char('/') + part;
        // Each prefix is tested in turn: for "a/b/c.png" that is root/a, root/a/b and
        // root/a/b/c.png.
        if (QFileInfo(path).isSymLink())
            return false;
    }
    return true;
}

bool installOne(const Entry& e, const QString& root)
{
    if (!staysInside(e.relativePath) || !noLinksBelow(root, e.relativePath))
        return false;
    const QFileInfo source(e.source);
    if (source.isSymLink() || !source.isFile())
        return false;
    const QString target = QDir::cleanPath(root + QLatin1Char('/') + e.relativePath);
    // After cleanPath the target must still lie below root, a second check beside staysInside.
    if (!target.startsWith(root + QLatin1Char('/')))
        return false;
    if (!QDir().mkpath(QFileInfo(target).path()))
        return false;
    QFile in(e.source);
    if (!in.open(QIODevice::ReadOnly) || !filewriter::write(target, in.readAll()))
        return false;
    // Owner read-write, everyone else read only; a failure to set them does not count against the
    // copy.
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return true;
}

} // namespace

QList<Entry> bundledEntries()
{
    initBundledFiles();
    QList<Entry> entries;
    const QString base = QString::fromLatin1(kBundled);
    QDirIterator it(base, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // ":/support/Frame images/Thin black.png" gives the relative path "Frame images/Thin
        // black.png".
        entries.append({path.mid(base.size() + 1), path});
    }
    // Sorting by relative path makes the list's order independent of the iterator's.
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.relativePath < b.relativePath; });
    return entries;
}

FolderItem location()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty())
        return {};
    return FolderItem(data).Child(QStringLiteral("Pellivo Web Albums"));
}

QString make(const FolderItem& folder)
{
    std::error_code failure;
    // create_directory with an error code does not throw; the result is judged by whether a folder
    // stands there afterwards, so one that already existed counts as made.
    std::filesystem::create_directory(std::filesystem::path(QFile::encodeName(folder.path()).toStdString()), failure);
    if (folder.Directory())
        return {};
    return failure ? QString::fromLocal8Bit(failure.message().c_str()) : QStringLiteral("it is not a folder");
}

int install(const QList<Entry>& entries, const FolderItem& folder)
{
    const QString root = QDir::cleanPath(folder.path());
    int failures = 0;
    for (const Entry& e : entries)
        if (!installOne(e, root))
            ++failures;
    return failures;
}

} // namespace support
