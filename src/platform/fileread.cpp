/*
 * Checks what a path names with stat before opening, and again with fstat on the opened
 * descriptor, refusing anything but a regular file with a sentence naming its kind. refusal only
 * reports. openDescriptor opens without blocking, rechecks, then restores blocking mode. open
 * hands that descriptor to a QFile.
 */
#include "platform/fileread.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fileread {

namespace {

QString kindOf(mode_t mode)
{
    if (S_ISFIFO(mode))
        return QStringLiteral("a named pipe (FIFO)");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("a device");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    return QStringLiteral("a special file");
}

QString sentence(const QString& path, mode_t mode)
{
    return QLatin1Char('"') + path + QStringLiteral("\" is ") + kindOf(mode) + QStringLiteral(", not a file");
}

} // namespace

QString refusal(const QString& path)
{
    struct stat st {};
    // A failed stat gives no refusal, so the caller's own open reports the missing file.
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0 || S_ISREG(st.st_mode))
        return {};
    return sentence(path, st.st_mode);
}

int openDescriptor(const QString& path, QString* why)
{
    const QByteArray name = QFile::encodeName(path);
    const auto refuse = [&](mode_t mode) {
        if (why)
            *why = sentence(path, mode);
        return -1;
    };
    struct stat st {};
    // A link is followed: a link to a photo is the photo.
    if (!name.isEmpty() && ::stat(name.constData(), &st) == 0 && !S_ISREG(st.st_mode))
        return refuse(st.st_mode);
    // Without waiting, should the path have become a pipe since the look.
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (why)
            *why = QStringLiteral("Could not read %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return -1;
    }
    // The descriptor's own type is checked here, so a regular file swapped for a pipe between stat
    // and open is caught and closed.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return refuse(st.st_mode);
    }
    // Blocking mode is restored only once the file is known to be regular; a failed F_GETFL leaves
    // the descriptor as it was opened.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

bool open(QFile& file, const QString& path, QString* why, QIODevice::OpenMode mode)
{
    const int fd = openDescriptor(path, why);
    if (fd < 0)
        return false;
    // AutoCloseHandle makes the QFile own fd; if the open fails, ownership stays here, so fd is
    // closed below.
    if (file.open(fd, mode | QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return true;
    ::close(fd);
    if (why)
        *why = QStringLiteral("Could not read %1").arg(path);
    return false;
}

} // namespace fileread
