#include "builder/outputfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdlib>

#include "settings/appstate.h"

namespace builder {

bool realSubFolder(const FolderItem& out, const QString& name)
{
    const FolderItem folder = out.Child(name);
    if (folder.isNull())
        return false;
    const QByteArray path = QFile::encodeName(folder.path());
    struct stat st {};
    if (::lstat(path.constData(), &st) == 0 && S_ISLNK(st.st_mode))
        ::unlink(path.constData()); // the link only: its target stays as it is
    if (::mkdir(path.constData(), 0777) != 0 && errno != EEXIST)
        return false;
    return ::lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

const QString& OutputLock::fileName()
{
    static const QString name = QStringLiteral(".pellivo-build.lock");
    return name;
}

OutputLock::~OutputLock()
{
    release();
}

OutputLock::Take OutputLock::take(const QString& folder)
{
    release();
    const QString path = QDir(folder).filePath(fileName());
    const QByteArray file = QFile::encodeName(path);
    // A few rounds: the file may be removed by the build that ends between
    // our open and our lock, and is then made afresh.
    for (int round = 0; round < 5; ++round) {
        const int fd = ::open(file.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) {
            // Something that is no plain file stands at the name: a planted
            // link is removed, never followed.
            struct stat st {};
            if (errno == ELOOP && ::lstat(file.constData(), &st) == 0 && S_ISLNK(st.st_mode)
                && ::unlink(file.constData()) == 0)
                continue;
            return Take::NoFile;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            return Take::Busy;
        }
        struct stat opened {}, named {};
        if (::fstat(fd, &opened) != 0 || ::lstat(file.constData(), &named) != 0 || opened.st_ino != named.st_ino
            || opened.st_dev != named.st_dev || !S_ISREG(opened.st_mode)) {
            ::close(fd); // removed or replaced meanwhile: try again
            continue;
        }
        // Who holds it, for a person who finds the file.
        const QByteArray who = QByteArray::number(qint64(::getpid())) + "\n";
        if (::ftruncate(fd, 0) == 0)
            (void)!::write(fd, who.constData(), size_t(who.size()));
        fd_ = fd;
        path_ = path;
        return Take::Taken;
    }
    return Take::Busy;
}

void OutputLock::release()
{
    if (fd_ < 0)
        return;
    // Removed while still locked, so no other build takes a file that is
    // about to go.
    ::unlink(QFile::encodeName(path_).constData());
    ::close(fd_);
    fd_ = -1;
    path_.clear();
}

namespace {

// Writes a small hidden file into `folder` and removes it; why it failed, or
// empty.
QString probeFolder(const QString& folder)
{
    QByteArray name = QFile::encodeName(QDir(folder).filePath(QStringLiteral(".pellivo-probe.XXXXXX")));
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    const QByteArray block(4096, '\0');
    QString why;
    if (::write(fd, block.constData(), size_t(block.size())) != block.size())
        why = QString::fromLocal8Bit(std::strerror(errno == 0 ? ENOSPC : errno));
    ::close(fd);
    ::unlink(name.constData());
    return why;
}

} // namespace

QString unwritableFolder(const QString& folder)
{
    for (const QString& sub : {QString(), QStringLiteral("images"), QStringLiteral("thumbnails")}) {
        const QString path = sub.isEmpty() ? folder : QDir(folder).filePath(sub);
        struct stat st {};
        if (!sub.isEmpty() && (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISDIR(st.st_mode)))
            continue; // made by the build, in a folder it can write
        errno = 0;
        if (const QString why = probeFolder(path); !why.isEmpty())
            return QDir::toNativeSeparators(path) + QStringLiteral(": ") + why;
    }
    return {};
}

QString unwritableMessage(const QString& folder, const QString& why)
{
    return QStringLiteral("The album cannot be written into the output folder \"") + folder + QStringLiteral("\".")
        + appState.KCr + why + appState.KCr
        + QStringLiteral("The build has stopped. Make the folder writable, or free space on its disk, or choose "
                         "another output folder.");
}

QString outputBusyMessage(const QString& folder)
{
    return QStringLiteral("Another album is being created in the output folder \"") + folder
        + QStringLiteral("\" right now.") + appState.KCr
        + QStringLiteral("Wait until it has finished, or choose another output folder. Nothing was written.");
}

} // namespace builder
