/*
 * Mounts a tmpfs of a fixed size over a test folder, so that writes there meet a real full disk or
 * a real read-only mount. The constructor tries the mount once. If that fails, it keeps strerror's
 * text as the skip reason and leaves mounted_ false, so setReadOnly refuses and the destructor
 * skips the unmount. fill and unfill add and remove one hidden filler file, and setReadOnly
 * remounts with the size kept in bytes_.
 */
#include "support/smalldisk.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {
// For 1048576 bytes this gives "size=1048576,mode=0755": the tmpfs size limit and the mode of its
// root folder.
QByteArray options(qint64 bytes)
{
    return "size=" + QByteArray::number(bytes) + ",mode=0755";
}
} // namespace

SmallDisk::SmallDisk(const QString& folder, qint64 bytes) : folder_(folder), bytes_(bytes)
{
    QDir().mkpath(folder_);
    const QByteArray where = QFile::encodeName(folder_);
    if (::mount("tmpfs", where.constData(), "tmpfs", 0, options(bytes).constData()) != 0) {
        reason_ = QStringLiteral("cannot mount a small tmpfs here (%1); the fault hook covers these paths")
                      .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    mounted_ = true;
}

SmallDisk::~SmallDisk()
{
    if (mounted_)
        ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
}

void SmallDisk::fill()
{
    const QByteArray name = QFile::encodeName(folder_ + QStringLiteral("/.filler"));
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    static const char block[4096] = {};
    while (::write(fd, block, sizeof block) > 0) {
    }
    // The last partial page too.
    while (::write(fd, block, 1) > 0) {
    }
    ::close(fd);
}

void SmallDisk::unfill()
{
    QFile::remove(folder_ + QStringLiteral("/.filler"));
}

bool SmallDisk::setReadOnly(bool readOnly)
{
    if (!mounted_)
        return false;
    const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
    return ::mount("tmpfs", QFile::encodeName(folder_).constData(), "tmpfs", flags, options(bytes_).constData()) == 0;
}
