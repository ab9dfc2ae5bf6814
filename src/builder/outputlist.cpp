#include "builder/outputlist.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "platform/albumnames.h"
#include "platform/filewriter.h"
#include "settings/appstate.h"

namespace builder::outputlist {

namespace {

// A list longer than this is no list a build of this program wrote.
constexpr qint64 kMaxListBytes = qint64(32) << 20;

// The first line, for a person who opens the file; its leading dot keeps it
// from ever being read as a name.
const char* const kHeader = ".htpellivo-files: the files the album's runs wrote into this folder, each as it "
                            "was written; the next build removes those it does not write again and that are "
                            "still as written";

// Names in order, each once.
class NameList {
public:
    void add(const QString& name)
    {
        if (!seen_.contains(name)) {
            seen_.insert(name);
            names_ << name;
        }
    }
    bool contains(const QString& name) const { return seen_.contains(name); }
    const QStringList& names() const { return names_; }

private:
    QStringList names_;
    QSet<QString> seen_;
};

QStringList listableOf(const QStringList& names)
{
    NameList list;
    for (const QString& n : names)
        if (listable(n))
            list.add(n);
    return list.names();
}

QString listPath(const QString& folder)
{
    return QDir(folder).filePath(fileName());
}

FileState fileStateOf(const struct stat& st)
{
    FileState s;
    if (!S_ISREG(st.st_mode)) {
        s.kind = FileState::Other;
        return s;
    }
    s.kind = FileState::File;
    s.size = qint64(st.st_size);
    s.modified = qint64(st.st_mtim.tv_sec) * 1000000000 + qint64(st.st_mtim.tv_nsec);
    return s;
}

// What stands at `name` below `folder` now (the name itself not followed).
FileState stateAt(const QString& folder, const QString& name)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(QDir(folder).filePath(name)).constData(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR ? FileState{} : FileState{FileState::Other, 0, 0};
    return fileStateOf(st);
}

QByteArray stateText(const FileState& s)
{
    switch (s.kind) {
    case FileState::Missing:
        return "-";
    case FileState::Other:
        return "*";
    case FileState::File:
        break;
    }
    return QByteArray::number(s.size) + '\t' + QByteArray::number(s.modified);
}

QByteArray wroteLine(const QString& name, const FileState& s)
{
    if (s.kind != FileState::File)
        return {};
    return name.toUtf8() + "\tw\t" + stateText(s) + '\n';
}

QByteArray comingLine(const QString& name, const FileState& before)
{
    return name.toUtf8() + "\tc\t" + stateText(before) + '\n';
}

// What the list says about one name.
struct NameRecord {
    std::optional<FileState> wrote;  // the file as this program last wrote it
    std::optional<FileState> before; // a write announced since: what stood there then
    bool nameOnly = false;           // named by an older list, with no record

    // Whether `now`, a plain file, is the program's own as it wrote it. A
    // write that was announced and never recorded (the run was killed) made
    // whatever differs from what stood there when it was announced.
    bool ours(const FileState& now) const
    {
        if (now.kind != FileState::File)
            return false;
        if (before && now != *before)
            return true;
        return wrote && *wrote == now;
    }

    QByteArray lines(const QString& name) const
    {
        QByteArray text;
        if (wrote)
            text += wroteLine(name, *wrote);
        if (before)
            text += comingLine(name, *before);
        if (text.isEmpty() && nameOnly)
            text = name.toUtf8() + '\n';
        return text;
    }
};

// The records of a list by name, in the order the names first came.
class ListRecords {
public:
    NameRecord& at(const QString& name)
    {
        const auto found = index_.constFind(name);
        if (found != index_.constEnd())
            return entries_[size_t(*found)].second;
        index_.insert(name, qsizetype(entries_.size()));
        entries_.emplace_back(name, NameRecord{});
        return entries_.back().second;
    }
    const NameRecord* find(const QString& name) const
    {
        const auto found = index_.constFind(name);
        return found == index_.constEnd() ? nullptr : &entries_[size_t(*found)].second;
    }
    const std::vector<std::pair<QString, NameRecord>>& entries() const { return entries_; }

private:
    QHash<QString, qsizetype> index_;
    std::vector<std::pair<QString, NameRecord>> entries_;
};

// Whether a run may put its file where `now` stands, given what the list
// says of the name (nothing when it does not name it): only over nothing, or
// over what a run of the program wrote there, changed since or not.
bool mayReplace(const NameRecord* r, const FileState& now)
{
    if (now.kind == FileState::Missing)
        return true;
    if (!r)
        return false;
    if (r->wrote || r->nameOnly)
        return true;
    // Only announced by a run that was killed: what stands there is that
    // run's unless it is still what stood there then.
    return r->before && now != *r->before;
}

bool nonNegative(const QByteArray& text, qint64& value)
{
    bool ok = false;
    value = text.toLongLong(&ok);
    return ok && value >= 0 && !text.isEmpty() && text.front() >= '0' && text.front() <= '9';
}

bool parseState(const QList<QByteArray>& fields, FileState& s)
{
    if (fields.size() == 3 && fields[2] == "-") {
        s = FileState{};
        return true;
    }
    if (fields.size() == 3 && fields[2] == "*") {
        s = FileState{FileState::Other, 0, 0};
        return true;
    }
    s.kind = FileState::File;
    return fields.size() == 4 && nonNegative(fields[2], s.size) && nonNegative(fields[3], s.modified);
}

// One line of the list into `records`; a line that is none of the list's
// forms, or whose name may not stand on it, is passed over.
void takeLine(QByteArray line, ListRecords& records)
{
    if (line.endsWith('\r'))
        line.chop(1);
    const QList<QByteArray> fields = line.split('\t');
    const QString name = QString::fromUtf8(fields[0]);
    if (!listable(name))
        return;
    if (fields.size() == 1) {
        records.at(name).nameOnly = true;
        return;
    }
    FileState s;
    if (fields.size() < 3 || (fields[1] != "w" && fields[1] != "c") || !parseState(fields, s))
        return;
    NameRecord& r = records.at(name);
    if (fields[1] == "w") {
        if (s.kind != FileState::File)
            return;
        r.wrote = s;
        r.before.reset();
    } else {
        r.before = s;
    }
}

// The whole list file when it is a plain file of a sensible size; a list that
// is anything else is no list.
bool readListBytes(const QString& folder, QByteArray& bytes)
{
    const QByteArray path = QFile::encodeName(listPath(folder));
    // No link is followed, and a FIFO planted at the name never blocks the build.
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kMaxListBytes;
    if (ok) {
        bytes.resize(qsizetype(st.st_size));
        qsizetype got = 0;
        while (got < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += n;
        }
        bytes.truncate(got);
    }
    ::close(fd);
    return ok;
}

ListRecords readRecords(const QString& folder, bool* found)
{
    ListRecords records;
    QByteArray bytes;
    const bool present = readListBytes(folder, bytes);
    if (found)
        *found = present;
    if (!present)
        return records;
    qsizetype from = 0;
    while (from < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', from);
        if (end < 0)
            end = bytes.size();
        if (end > from)
            takeLine(bytes.mid(from, end - from), records);
        from = end + 1;
    }
    return records;
}

QString writeListFile(const QString& folder, const QByteArray& lines)
{
    const filewriter::Result written = filewriter::write(listPath(folder), QByteArray(kHeader) + '\n' + lines);
    return written ? QString() : written.error;
}

// The list opened to add lines at its end, when it is a plain file of a
// sensible size reached without a link and known by no other name (a hard
// link planted at its name would have another file written through); -1
// else.
int openForAppending(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(listPath(folder)).constData(),
                          O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1 || st.st_size > kMaxListBytes) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Adds `line` whole at the end of the list. A line that cannot be added (a
// full disk) is lost; the run's files are listed whole at its end all the
// same, so only a run killed after it could leave a file the list misses.
void appendLine(int fd, const QByteArray& line)
{
    const char* data = line.constData();
    qsizetype left = line.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        data += n;
        left -= n;
    }
}

enum class Removal { Removed, Gone, NotAFile, Changed, Failed };

// Removes the plain file `name` below `folder` while it is still `expected`.
// Every folder on the way is opened without following a link, so no name
// leads out of the folder, and only a plain file is removed: a link, folder
// or device at the name stays.
Removal removeFile(const QString& folder, const QString& name, const FileState& expected, QString& why)
{
    const QStringList parts = name.split(QLatin1Char('/'));
    int dir = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) {
        why = QString::fromLocal8Bit(std::strerror(errno));
        return Removal::Failed;
    }
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        const int next = ::openat(dir, QFile::encodeName(parts[i]).constData(),
                                  O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        const int error = errno;
        ::close(dir);
        if (next < 0)
            return error == ENOENT ? Removal::Gone : Removal::NotAFile;
        dir = next;
    }
    const QByteArray last = QFile::encodeName(parts.last());
    struct stat st {};
    Removal result = Removal::Removed;
    if (::fstatat(dir, last.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        result = errno == ENOENT ? Removal::Gone : Removal::Failed;
    else if (!S_ISREG(st.st_mode))
        result = Removal::NotAFile;
    else if (fileStateOf(st) != expected)
        result = Removal::Changed;
    else if (::unlinkat(dir, last.constData(), 0) != 0)
        result = errno == ENOENT ? Removal::Gone : Removal::Failed;
    if (result == Removal::Failed)
        why = QString::fromLocal8Bit(std::strerror(errno));
    ::close(dir);
    return result;
}

QStringList pathsBelow(const QString& folder, const QStringList& names)
{
    QStringList paths;
    for (const QString& name : names)
        paths << QDir(folder).filePath(name);
    return paths;
}

} // namespace

const QString& fileName()
{
    static const QString name = QStringLiteral(".htpellivo-files");
    return name;
}

bool listable(const QString& name)
{
    return albumnames::listable(name);
}

QStringList read(const QString& folder, bool* found)
{
    QStringList names;
    const ListRecords records = readRecords(folder, found);
    for (const auto& [name, record] : records.entries())
        names << name;
    return names;
}

// What the journal's watcher knows: the list as the run found it, and the
// names the run has written or been refused. The writer calls the watcher
// under its lock, one call at a time.
struct Journal::Watch {
    QString folder;
    int fd = -1;
    ListRecords found;
    QSet<QString> written;
    NameList refused;

    QString watch(const QString& name, filewriter::Batch::Step step)
    {
        if (!listable(name))
            return {};
        const FileState now = stateAt(folder, name);
        if (step == filewriter::Batch::Step::Committed) {
            written.insert(name);
            appendLine(fd, wroteLine(name, now));
            return {};
        }
        if (!written.contains(name) && !mayReplace(found.find(name), now)) {
            refused.add(name);
            return QStringLiteral("\"%1\" was not written: the output folder holds a file of that name that this "
                                  "program did not make.")
                .arg(QDir(folder).filePath(name));
        }
        appendLine(fd, comingLine(name, now));
        return {};
    }
};

Journal::~Journal()
{
    end();
}

QString Journal::begin(const QString& folder, filewriter::Batch& batch)
{
    end();
    int fd = openForAppending(folder);
    if (fd < 0) {
        // No list, or something that is no list at its name: a list naming
        // nothing yet (what stood there is replaced, never written through).
        if (const QString error = writeListFile(folder, {}); !error.isEmpty())
            return error;
        fd = openForAppending(folder);
        if (fd < 0)
            return listPath(folder) + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
    } else {
        // A line cut short by a full disk does not swallow the next one.
        char last = '\n';
        struct stat st {};
        if (::fstat(fd, &st) == 0 && st.st_size > 0 && ::pread(fd, &last, 1, st.st_size - 1) != 1)
            last = '\n';
        if (last != '\n')
            appendLine(fd, "\n");
    }
    fd_ = fd;
    batch_ = &batch;
    watch_ = std::make_shared<Watch>();
    watch_->folder = folder;
    watch_->fd = fd;
    watch_->found = readRecords(folder, nullptr);
    batch.setWatcher([watch = watch_](const QString& name, filewriter::Batch::Step step) {
        return watch->watch(name, step);
    });
    return {};
}

void Journal::end()
{
    if (batch_)
        std::exchange(batch_, nullptr)->setWatcher({});
    if (fd_ >= 0)
        ::close(std::exchange(fd_, -1));
}

QStringList Journal::refused() const
{
    return watch_ && !batch_ ? watch_->refused.names() : QStringList();
}

bool mayWrite(const QString& folder, const QString& name)
{
    if (!listable(name))
        return true;
    const ListRecords records = readRecords(folder, nullptr);
    return mayReplace(records.find(name), stateAt(folder, name));
}

void noteWritten(const QString& folder, const QString& name)
{
    if (!listable(name))
        return;
    int fd = openForAppending(folder);
    // A folder without a list gets one, so the page is known as the
    // program's the next time it is written.
    if (fd < 0 && writeListFile(folder, {}).isEmpty())
        fd = openForAppending(folder);
    if (fd < 0)
        return;
    appendLine(fd, wroteLine(name, stateAt(folder, name)));
    ::close(fd);
}

QString settle(const QString& folder, const QStringList& written)
{
    const QStringList fresh = listableOf(written);
    if (fresh.isEmpty())
        return {};
    ListRecords records = readRecords(folder, nullptr);
    for (const QString& name : fresh)
        if (const FileState now = stateAt(folder, name); now.kind == FileState::File) {
            NameRecord& r = records.at(name);
            r.wrote = now;
            r.before.reset();
        }
    QByteArray lines;
    for (const auto& [name, record] : records.entries())
        lines += record.lines(name);
    return writeListFile(folder, lines);
}

Plan plan(const QString& folder, const QStringList& written, const QStringList& coming)
{
    Plan p;
    p.folder = folder;
    NameList kept;
    for (const QString& name : listableOf(written))
        if (const FileState now = stateAt(folder, name); now.kind == FileState::File) {
            kept.add(name);
            p.keptLines += wroteLine(name, now);
        }
    const ListRecords earlier = readRecords(folder, nullptr);
    for (const QString& name : listableOf(coming)) {
        const FileState now = stateAt(folder, name);
        const NameRecord* r = earlier.find(name);
        // What is not the program's is not written over (the writer of the
        // page checks again), so it does not go on the list.
        if (kept.contains(name) || !mayReplace(r, now))
            continue;
        kept.add(name);
        if (r && r->wrote)
            p.keptLines += wroteLine(name, *r->wrote);
        p.keptLines += comingLine(name, now);
    }
    p.kept = kept.names();
    QByteArray lines = p.keptLines;
    for (const auto& [name, record] : earlier.entries()) {
        if (kept.contains(name))
            continue;
        if (record.before)
            p.unfinished << name;
        const FileState now = stateAt(folder, name);
        if (now.kind != FileState::File)
            continue; // nothing of ours stands there any more: the list forgets it
        if (record.ours(now)) {
            p.stale.push_back({name, now});
            lines += wroteLine(name, now);
        } else {
            p.leftAlone << name;
        }
    }
    p.error = writeListFile(folder, lines);
    return p;
}

Replaced removeStale(const Plan& plan)
{
    Replaced r;
    if (!plan.error.isEmpty())
        return r;
    r.leftAlone = plan.leftAlone;
    QByteArray lines = plan.keptLines;
    QStringList gone;
    for (const Plan::Stale& stale : plan.stale) {
        QString why;
        switch (removeFile(plan.folder, stale.name, stale.state, why)) {
        case Removal::Removed:
            r.removed << stale.name;
            gone << stale.name;
            break;
        case Removal::Gone:
        case Removal::NotAFile:
            // Nothing of ours stands there any more: the list forgets it.
            break;
        case Removal::Changed:
            r.leftAlone << stale.name;
            break;
        case Removal::Failed:
            r.failed << stale.name + QStringLiteral(" (") + why + QLatin1Char(')');
            lines += wroteLine(stale.name, stale.state);
            break;
        }
    }
    // The temporary files a killed run left for the names that went.
    filewriter::removeLeftovers(pathsBelow(plan.folder, gone + plan.unfinished));
    if (!plan.stale.empty())
        r.error = writeListFile(plan.folder, lines);
    return r;
}

QString planMessage(const Plan& plan)
{
    if (plan.error.isEmpty())
        return {};
    return QStringLiteral("The list of the album's files in the output folder could not be saved, so no file of an "
                          "earlier build was removed:")
        + appState.KCr + plan.error;
}

namespace {

QString withNames(QString text, const QStringList& names)
{
    constexpr int kShown = 5;
    for (int i = 0; i < names.size() && i < kShown; ++i)
        text += appState.KCr + names[i];
    if (names.size() > kShown)
        text += appState.KCr + QStringLiteral("and %1 more.").arg(names.size() - kShown);
    return text;
}

} // namespace

QString replaceMessage(const Replaced& replaced)
{
    if (!replaced.error.isEmpty())
        return QStringLiteral("The list of the album's files in the output folder could not be saved:") + appState.KCr
            + replaced.error;
    if (replaced.failed.isEmpty())
        return {};
    return withNames(QStringLiteral("Files that an earlier build wrote into the output folder, and that this album "
                                    "no longer has, could not be removed and are still published:"),
                     replaced.failed);
}

QString refusedMessage(const QStringList& refused)
{
    if (refused.isEmpty())
        return {};
    return withNames(QStringLiteral("These files in the output folder were not made by this program, so the album's "
                                    "files of the same names were not written and they were left as they are (move "
                                    "them away, or choose another output folder, to build the album whole):"),
                     refused);
}

QString leftAloneMessage(const Replaced& replaced)
{
    if (replaced.leftAlone.isEmpty())
        return {};
    return withNames(QStringLiteral("These files in the output folder were written by an earlier build, which this "
                                    "build no longer writes, but they have been changed or replaced since (or the "
                                    "folder's list does not say how they were written), so they were left in place:"),
                     replaced.leftAlone);
}

} // namespace builder::outputlist
