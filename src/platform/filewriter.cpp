#include "platform/filewriter.h"

#include "platform/fileread.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <utility>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace filewriter {
namespace {

std::mutex hookMutex;
std::function<bool(const QString&)> faultHook;
std::atomic<quint64> committed{0};
std::atomic<quint64> committedStaged{0};
std::atomic<quint64> leftoversRemoved{0};
std::atomic<quint64> fileSyncs{0};
std::atomic<quint64> batchSyncs{0};
std::atomic<quint64> entriesRead{0};

// The batches open now; a write asks them whether its file is theirs.
std::mutex batchMutex;
std::vector<Batch*> openBatches;

// True when an open batch takes the file written through `fd` for `path`:
// it is then not synced on its own.
bool takenByBatch(const QString& path, int fd, Sync sync)
{
    if (sync == Sync::Own)
        return false;
    std::lock_guard lock(batchMutex);
    for (Batch* b : openBatches)
        if (b->takes(path, fd))
            return true;
    return false;
}

// The temporary files this process holds (being written, or staged and
// waiting for their rename): never taken for leftovers of a killed run.
std::mutex heldMutex;
std::set<QByteArray> held;

void hold(const QByteArray& temp)
{
    std::lock_guard lock(heldMutex);
    held.insert(temp);
}

void release(const QByteArray& temp)
{
    std::lock_guard lock(heldMutex);
    held.erase(temp);
}

bool isHeld(const QByteArray& temp)
{
    std::lock_guard lock(heldMutex);
    return held.count(temp) != 0;
}

// Removes the temporary file `temp` and forgets it.
void dropTemp(const QByteArray& temp)
{
    ::unlink(temp.constData());
    release(temp);
}

QString errnoText(const char* what, const QString& path)
{
    const int error = errno;
    const QString text = QStringLiteral("%1 %2: %3").arg(QString::fromLatin1(what), path,
                                                         QString::fromLocal8Bit(std::strerror(error)));
    // A failed write tells the batch over its folder, which may have to stop
    // its run; a source that cannot be read is the source's own matter.
    if (std::strcmp(what, "Could not read") != 0) {
        std::lock_guard lock(batchMutex);
        for (Batch* b : openBatches)
            b->noteFailure(path, error, text);
    }
    errno = error;
    return text;
}

bool faultInjected(const QString& path)
{
    std::lock_guard lock(hookMutex);
    return faultHook && faultHook(path);
}

// The process's umask, read without changing it: umask() itself can only be
// read by setting it, which would race with files other threads create.
mode_t currentUmask()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("Umask:"))
                return mode_t(line.mid(6).trimmed().toUInt(nullptr, 8) & 0777);
    }
    return 022;
}

// Mode for the new file: the old file's permissions when a regular file is
// being replaced, else what a plain create would give under the umask.
mode_t modeFor(const QByteArray& target)
{
    struct stat st {};
    if (::lstat(target.constData(), &st) == 0 && S_ISREG(st.st_mode))
        return st.st_mode & 07777;
    return 0666 & ~currentUmask();
}

// The temporary file's name beside `info` without its random end: hidden,
// and short enough that a target whose name is already at the file system's
// limit still gets one.
QByteArray tempStem(const QFileInfo& info)
{
    QByteArray name = QFile::encodeName(info.fileName());
    constexpr int kKeep = 200;
    if (name.size() > kKeep) {
        name.truncate(kKeep);
        // Do not end inside a UTF-8 sequence.
        while (!name.isEmpty() && (uchar(name.back()) & 0xC0) == 0x80)
            name.chop(1);
        if (!name.isEmpty() && uchar(name.back()) >= 0xC0)
            name.chop(1);
    }
    return "." + name + ".";
}

QByteArray tempPattern(const QFileInfo& info)
{
    return QFile::encodeName(info.absolutePath()) + "/" + tempStem(info) + "XXXXXX";
}

// mkostemp's random end: six letters or digits.
bool isRandomEnd(const char* end)
{
    for (int i = 0; i < 6; ++i) {
        const char c = end[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return end[6] == '\0';
}

// Calls `each` with the name of every entry of `folder` named as this writer
// names temporary files (".<target name>.XXXXXX"), and the stem of that name
// (all but its random end).
void scanTemps(const QByteArray& folder, const std::function<void(const QByteArray& stem, const char* name)>& each)
{
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        ++entriesRead;
        const char* name = entry->d_name;
        const size_t length = std::strlen(name);
        if (length < 9 || name[0] != '.' || name[length - 7] != '.' || !isRandomEnd(name + length - 6))
            continue;
        each(QByteArray(name, qsizetype(length - 6)), name);
    }
    ::closedir(dir);
}

// Removes `name` in `folder` when it is a leftover: a plain file that no
// writer holds. A writer of this process is known by name; one of another
// process by the lock it keeps on its file while it writes.
void removeIfLeftover(int dirFd, const QByteArray& folder, const QByteArray& name)
{
    if (isHeld(folder + "/" + name))
        return;
    struct stat st {};
    if (::fstatat(dirFd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
        return;
    const int fd = ::openat(dirFd, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat opened {};
    // Still the same file, and no writer alive holds it.
    if (::fstat(fd, &opened) == 0 && opened.st_ino == st.st_ino && opened.st_dev == st.st_dev
        && ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlinkat(dirFd, name.constData(), 0) == 0)
        ++leftoversRemoved;
    ::close(fd);
}

// Removes those of `names`, temporary files in `folder`, that are leftovers.
void removeLeftoversNamed(const QByteArray& folder, const std::vector<QByteArray>& names)
{
    if (names.empty())
        return;
    const int dirFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0)
        return;
    for (const QByteArray& name : names)
        removeIfLeftover(dirFd, folder, name);
    ::close(dirFd);
}

// Removes the temporary files of this target that a run killed between its
// write and its rename left behind. The folder is read for them at each
// write, or once for all the writes of an open batch covering the target.
void removeLeftovers(const QString& path, const QFileInfo& info)
{
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    const QByteArray stem = tempStem(info);
    std::vector<QByteArray> names;
    bool batched = false;
    {
        std::lock_guard lock(batchMutex);
        for (Batch* b : openBatches)
            if ((batched = b->leftoversOf(path, folder, stem, names)))
                break;
    }
    if (!batched)
        scanTemps(folder, [&](const QByteArray& s, const char* name) {
            if (s == stem)
                names.emplace_back(name);
        });
    removeLeftoversNamed(folder, names);
}

// Creates the temporary file beside `path`; fd -1 and `error` set on failure.
int beginTemp(const QString& path, QByteArray& temp, QString& error)
{
    const QFileInfo info(path);
    if (info.fileName().isEmpty()) {
        error = QStringLiteral("No file name: %1").arg(path);
        return -1;
    }
    removeLeftovers(path, info);
    {
        std::lock_guard lock(batchMutex);
        for (Batch* b : openBatches)
            if (const QString refusal = b->noteComing(path); !refusal.isEmpty()) {
                error = refusal;
                return -1;
            }
    }
    temp = tempPattern(info);
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        error = errnoText("Could not create a file in", info.absolutePath());
        return -1;
    }
    hold(temp);
    // Held while it is written, so another process's clean-up leaves it be.
    ::flock(fd, LOCK_EX | LOCK_NB);
    if (::fchmod(fd, modeFor(QFile::encodeName(info.absoluteFilePath()))) != 0) {
        error = errnoText("Could not write", path);
        ::close(fd);
        dropTemp(temp);
        return -1;
    }
    return fd;
}

// Renames the finished temporary file over `path` unless the fault hook
// stands in for a full disk; on failure the temporary file is removed and the
// target left as it was.
Result renameTemp(const QString& path, const QByteArray& temp)
{
    Result result;
    if (faultInjected(path)) {
        errno = ENOSPC;
        result.error = errnoText("Could not write", path);
        dropTemp(temp);
        return result;
    }
    {
        std::lock_guard lock(batchMutex);
        for (Batch* b : openBatches)
            if (QString refusal = b->noteReady(path, temp); !refusal.isEmpty()) {
                result.error = std::move(refusal);
                dropTemp(temp);
                return result;
            }
    }
    const QByteArray target = QFile::encodeName(QFileInfo(path).absoluteFilePath());
    // rename() replaces a link at the target with the new file.
    if (::rename(temp.constData(), target.constData()) != 0) {
        result.error = errnoText("Could not replace", path);
        dropTemp(temp);
        return result;
    }
    release(temp);
    ++committed;
    {
        std::lock_guard lock(batchMutex);
        for (Batch* b : openBatches)
            b->noteCommitted(path);
    }
    result.ok = true;
    return result;
}

// Syncs (unless a batch takes it) and closes `fd`; on failure the temporary
// file is removed.
bool syncTemp(const QString& path, int fd, const QByteArray& temp, QString& error, Sync sync)
{
    bool synced = true;
    if (!takenByBatch(path, fd, sync)) {
        ++fileSyncs;
        synced = ::fsync(fd) == 0;
    }
    if (!synced)
        error = errnoText("Could not write", path);
    if (::close(fd) != 0 && synced)
        error = errnoText("Could not write", path);
    if (!error.isEmpty()) {
        dropTemp(temp);
        return false;
    }
    return true;
}

// Syncs and closes `fd` and renames its temporary file over `path`; on any
// failure the temporary file is removed and the target left as it was.
Result finishTemp(const QString& path, int fd, const QByteArray& temp, Sync sync)
{
    Result result;
    if (!syncTemp(path, fd, temp, result.error, sync))
        return result;
    return renameTemp(path, temp);
}

// Writes what `produce` hands over into a temporary file beside `path` and
// renames it over `path`. `produce` is called with a sink that returns false on
// a failed write.
Result commit(const QString& path, const std::function<bool(int fd, QString& error)>& produce, Sync sync)
{
    Result result;
    QByteArray temp;
    const int fd = beginTemp(path, temp, result.error);
    if (fd < 0)
        return result;
    if (!produce(fd, result.error)) {
        ::close(fd);
        dropTemp(temp);
        return result;
    }
    return finishTemp(path, fd, temp, sync);
}

bool writeAll(int fd, const char* data, qint64 size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

} // namespace

Result write(const QString& path, const QByteArray& bytes)
{
    return write(path, bytes, Sync::Batched);
}

Result write(const QString& path, const QByteArray& bytes, Sync sync)
{
    return commit(
        path,
        [&](int fd, QString& error) {
            if (writeAll(fd, bytes.constData(), bytes.size()))
                return true;
            error = errnoText("Could not write", path);
            return false;
        },
        sync);
}

void removeLeftovers(const QStringList& paths)
{
    // Per folder, the stems of the targets whose leftovers go.
    std::map<QByteArray, std::set<QByteArray>> stems;
    for (const QString& path : paths) {
        const QFileInfo info(path);
        if (!info.fileName().isEmpty())
            stems[QFile::encodeName(info.absolutePath())].insert(tempStem(info));
    }
    for (const auto& entry : stems) {
        const QByteArray& folder = entry.first;
        const std::set<QByteArray>& wanted = entry.second;
        std::vector<QByteArray> names;
        scanTemps(folder, [&](const QByteArray& stem, const char* name) {
            if (wanted.count(stem))
                names.emplace_back(name);
        });
        removeLeftoversNamed(folder, names);
    }
}

Result copy(const QString& source, const QString& target)
{
    QString why;
    const int in = fileread::openDescriptor(source, &why);
    if (in < 0) {
        Result r;
        r.error = why;
        return r;
    }
    Result r = commit(target, [&](int fd, QString& error) {
        char buffer[1 << 16];
        for (;;) {
            const ssize_t n = ::read(in, buffer, sizeof buffer);
            if (n == 0)
                return true;
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                error = errnoText("Could not read", source);
                return false;
            }
            if (!writeAll(fd, buffer, n)) {
                error = errnoText("Could not write", target);
                return false;
            }
        }
    }, Sync::Batched);
    ::close(in);
    return r;
}

Staged::~Staged()
{
    if (!temp_.isEmpty())
        dropTemp(temp_);
}

std::shared_ptr<Staged> stage(const QString& path, const QByteArray& bytes)
{
    std::shared_ptr<Staged> staged(new Staged);
    QByteArray temp;
    QString error;
    const int fd = beginTemp(path, temp, error);
    if (fd < 0)
        return staged;
    if (!writeAll(fd, bytes.constData(), bytes.size())) {
        ::close(fd);
        dropTemp(temp);
        return staged;
    }
    if (!syncTemp(path, fd, temp, error, Sync::Batched))
        return staged;
    staged->path_ = path;
    staged->bytes_ = bytes;
    staged->temp_ = temp;
    return staged;
}

Result write(const QString& path, const QByteArray& bytes, Staged* staged)
{
    if (!staged || staged->temp_.isEmpty() || staged->path_ != path || staged->bytes_ != bytes)
        return write(path, bytes);
    const QByteArray temp = std::exchange(staged->temp_, {});
    Result r = renameTemp(path, temp);
    if (r)
        ++committedStaged;
    return r;
}

Stream::~Stream()
{
    discard();
}

Result Stream::open(const QString& path)
{
    discard();
    Result r;
    fd_ = beginTemp(path, temp_, r.error);
    if (fd_ < 0)
        return r;
    path_ = path;
    r.ok = true;
    return r;
}

QString Stream::temporaryPath() const
{
    return isOpen() ? QFile::decodeName(temp_) : QString();
}

bool Stream::append(const QByteArray& bytes)
{
    if (!isOpen())
        return false;
    if (writeAll(fd_, bytes.constData(), bytes.size()))
        return true;
    discard();
    return false;
}

Result Stream::commit()
{
    if (!isOpen()) {
        Result r;
        r.error = QStringLiteral("Could not write ") + path_;
        return r;
    }
    const int fd = fd_;
    fd_ = -1;
    // A download is no file a run writes again.
    return finishTemp(path_, fd, temp_, Sync::Own);
}

void Stream::discard()
{
    if (!isOpen())
        return;
    ::close(fd_);
    dropTemp(temp_);
    fd_ = -1;
}

Batch::Batch(const QString& folder) : folder_(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()))
{
    // Opened now, so its sync reports a write-back error from here on.
    const int fd = ::open(QFile::encodeName(folder_).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat st {};
    if (fd >= 0 && ::fstat(fd, &st) == 0) {
        fds_.push_back(fd);
        devices_.push_back(quint64(st.st_dev));
    } else if (fd >= 0) {
        ::close(fd);
    }
    std::lock_guard lock(batchMutex);
    open_ = true;
    openBatches.push_back(this);
}

Batch::~Batch()
{
    finish();
}

bool Batch::covers(const QString& path) const
{
    if (!open_)
        return false;
    const QString file = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QString prefix = folder_.endsWith(QLatin1Char('/')) ? folder_ : folder_ + QLatin1Char('/');
    return file.startsWith(prefix);
}

QString Batch::nameOf(const QString& path) const
{
    const QString file = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    return file.mid(folder_.endsWith(QLatin1Char('/')) ? folder_.size() : folder_.size() + 1);
}

void Batch::setWatcher(Watcher watcher)
{
    std::lock_guard lock(batchMutex);
    watcher_ = std::move(watcher);
}

QString Batch::noteComing(const QString& path)
{
    if (watcher_ && covers(path))
        return watcher_(nameOf(path), Step::Coming, {});
    return {};
}

QString Batch::folderFailure() const
{
    std::lock_guard lock(batchMutex);
    return folderFailure_;
}

void Batch::noteFailure(const QString& path, int error, const QString& why)
{
    const bool folderWide = error == ENOSPC || error == EDQUOT || error == EROFS || error == EACCES || error == EPERM;
    // The path may be the folder itself, where a file could not be made.
    if (folderWide && folderFailure_.isEmpty() && (covers(path) || covers(path + QStringLiteral("/x"))))
        folderFailure_ = why;
}

QString Batch::noteReady(const QString& path, const QByteArray& temp)
{
    if (watcher_ && covers(path))
        return watcher_(nameOf(path), Step::Ready, temp);
    return {};
}

void Batch::noteCommitted(const QString& path)
{
    if (!covers(path))
        return;
    const QString name = nameOf(path);
    if (!writtenSet_.contains(name)) {
        writtenSet_.insert(name);
        written_ << name;
    }
    if (watcher_)
        watcher_(name, Step::Committed, {});
}

QStringList Batch::written() const
{
    std::lock_guard lock(batchMutex);
    return written_;
}

bool Batch::leftoversOf(const QString& path, const QByteArray& folder, const QByteArray& stem,
                        std::vector<QByteArray>& names)
{
    if (!covers(path))
        return false;
    auto scanned = leftovers_.find(folder);
    if (scanned == leftovers_.end()) {
        scanned = leftovers_.emplace(folder, std::map<QByteArray, std::vector<QByteArray>>()).first;
        scanTemps(folder, [&](const QByteArray& s, const char* name) { scanned->second[s].emplace_back(name); });
    }
    if (const auto found = scanned->second.find(stem); found != scanned->second.end()) {
        names = std::move(found->second);
        scanned->second.erase(found);
    }
    return true;
}

bool Batch::takes(const QString& path, int fd)
{
    if (!covers(path))
        return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return false;
    took_ = true;
    if (std::find(devices_.begin(), devices_.end(), quint64(st.st_dev)) == devices_.end()) {
        // Another file system below the folder: a descriptor opened before
        // this file's data was written, so the sync reports its errors.
        const int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
        if (copy < 0)
            return false;
        fds_.push_back(copy);
        devices_.push_back(quint64(st.st_dev));
    }
    return true;
}

Result Batch::finish()
{
    std::vector<int> fds;
    bool took = false;
    {
        std::lock_guard lock(batchMutex);
        if (!open_)
            return {true, {}};
        took = took_;
        open_ = false;
        openBatches.erase(std::remove(openBatches.begin(), openBatches.end(), this), openBatches.end());
        fds = std::exchange(fds_, {});
        leftovers_.clear();
    }
    Result result{true, {}};
    for (const int fd : fds) {
        // A batch that took no file (each written synced on its own) has
        // nothing of its own to sync.
        if (!took) {
            ::close(fd);
            continue;
        }
        ++batchSyncs;
        if (::syncfs(fd) != 0 && result.ok) {
            result.ok = false;
            result.error = errnoText("Could not write the files in", folder_);
        }
        ::close(fd);
    }
    if (result.ok && took && faultInjected(folder_)) {
        errno = EIO;
        result.ok = false;
        result.error = errnoText("Could not write the files in", folder_);
    }
    return result;
}

void setFaultHook(std::function<bool(const QString&)> hook)
{
    std::lock_guard lock(hookMutex);
    faultHook = std::move(hook);
}

quint64 committedCount()
{
    return committed.load();
}

quint64 committedStagedCount()
{
    return committedStaged.load();
}

quint64 fileSyncCount()
{
    return fileSyncs.load();
}

quint64 batchSyncCount()
{
    return batchSyncs.load();
}

quint64 folderEntriesRead()
{
    return entriesRead.load();
}

quint64 leftoverCount()
{
    return leftoversRemoved.load();
}

} // namespace filewriter
