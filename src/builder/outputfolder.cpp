#include "builder/outputfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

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

QString outputBusyMessage(const QString& folder)
{
    return QStringLiteral("Another album is being created in the output folder \"") + folder
        + QStringLiteral("\" right now.") + appState.KCr
        + QStringLiteral("Wait until it has finished, or choose another output folder. Nothing was written.");
}

} // namespace builder
