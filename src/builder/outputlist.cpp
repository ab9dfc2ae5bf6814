#include "builder/outputlist.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <algorithm>
#include <atomic>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "platform/albumnames.h"
#include "platform/filewriter.h"
#include "settings/albummodel.h"
#include "settings/appstate.h"
#include "settings/vars.h"

namespace builder::outputlist {

namespace {


// The first line, for a person who opens the file; its leading dot keeps it
// from ever being read as a name.
const char* const kHeader = ".htpellivo-files: the files the album's runs wrote into this folder, each as it "
                            "was written; the next build removes those it does not write again and that are "
                            "still as written";

// A list longer than this is no list a build of this program wrote: about
// thirty thousand photos' files. Read whole, and held as its bytes with a few
// numbers a record.
constexpr qint64 kMaxListBytes = qint64(8) << 20;

std::atomic<quint64> bytesRead{0};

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
        s.kind = S_ISDIR(st.st_mode) ? FileState::Folder : FileState::Other;
        return s;
    }
    s.kind = FileState::File;
    s.size = qint64(st.st_size);
    s.modified = qint64(st.st_mtim.tv_sec) * 1000000000 + qint64(st.st_mtim.tv_nsec);
    return s;
}

QByteArray wroteLine(const QString& name, const FileState& s)
{
    if (s.kind != FileState::File)
        return {};
    return name.toUtf8() + "\tw\t" + QByteArray::number(s.size) + '\t' + QByteArray::number(s.modified) + '\n';
}

// A field of the album line: no tab or line break of its own.
QByteArray markField(const QString& text)
{
    QByteArray bytes = text.toUtf8();
    bytes.replace('\t', ' ').replace('\n', ' ').replace('\r', ' ');
    return bytes;
}

// The list's first lines: its header and the album that writes the folder.
QByteArray headerFor(const AlbumMark& album)
{
    return QByteArray(kHeader) + '\n' + ".album\t" + markField(album.token) + '\t' + markField(album.path) + '\n';
}

bool nonNegative(const QByteArray& text, qint64& value)
{
    bool ok = false;
    value = text.toLongLong(&ok);
    return ok && value >= 0 && !text.isEmpty() && text.front() >= '0' && text.front() <= '9';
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
        bytesRead += quint64(got);
    }
    ::close(fd);
    return ok;
}

QString writeListFile(const QString& folder, const QByteArray& header, const QByteArray& lines,
                      filewriter::Sync sync = filewriter::Sync::Batched)
{
    const filewriter::Result written = filewriter::write(listPath(folder), header + lines, sync);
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

// The lines of every record of `records`, in their order.
QByteArray recordLines(const Records& records)
{
    QByteArray lines;
    records.forEach([&](const QString& name, const FileState& wrote) { lines += wroteLine(name, wrote); });
    return lines;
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

quint64 listBytesRead()
{
    return bytesRead.load();
}

const QString& fileName()
{
    static const QString name = QStringLiteral(".htpellivo-files");
    return name;
}

bool listable(const QString& name)
{
    return albumnames::listable(name);
}

FileState stateAt(const QString& folder, const QString& name)
{
    // The folders on the way are opened without following a link: a link
    // standing at a sub-folder's name is replaced by a real folder before
    // anything is written there, so what it points to is never at the name.
    const QStringList parts = name.split(QLatin1Char('/'));
    int dir = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return {};
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        const int next = ::openat(dir, QFile::encodeName(parts[i]).constData(),
                                  O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        ::close(dir);
        if (next < 0)
            return {};
        dir = next;
    }
    struct stat st {};
    FileState state;
    if (::fstatat(dir, QFile::encodeName(parts.last()).constData(), &st, AT_SYMLINK_NOFOLLOW) == 0)
        state = fileStateOf(st);
    else if (errno != ENOENT && errno != ENOTDIR)
        state = FileState{FileState::Other, 0, 0};
    ::close(dir);
    return state;
}

AlbumMark currentAlbum()
{
    return {albumModel.AlbumToken, vars.AlbumFilePath};
}

Records Records::of(const QString& folder)
{
    Records r;
    r.found_ = readListBytes(folder, r.bytes_);
    if (!r.found_)
        return r;
    const QByteArray& bytes = r.bytes_;
    std::vector<Entry> entries;
    quint32 line = 0;
    qsizetype from = 0;
    while (from < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', from);
        if (end < 0)
            end = bytes.size();
        qsizetype stop = end;
        if (stop > from && bytes[stop - 1] == '\r')
            --stop;
        const QByteArray text = QByteArray::fromRawData(bytes.constData() + from, stop - from);
        ++line;
        const qsizetype tab = text.indexOf('\t');
        if (text.startsWith(".album\t")) {
            const QList<QByteArray> fields = text.split('\t');
            r.album_ = {QString::fromUtf8(fields.value(1)), QString::fromUtf8(fields.value(2))};
        } else if (tab > 0 && text.mid(tab, 3) == "\tw\t") {
            const QList<QByteArray> fields = text.mid(tab + 3).split('\t');
            Entry e;
            e.at = quint32(from);
            e.length = quint32(tab);
            e.line = line;
            e.state.kind = FileState::File;
            if (fields.size() == 2 && nonNegative(fields[0], e.state.size) && nonNegative(fields[1], e.state.modified)
                && listable(QString::fromUtf8(text.left(tab))))
                entries.push_back(e);
        }
        from = end + 1;
    }
    // One entry a name, its last record; then in the order names first came.
    const auto nameOf = [&](const Entry& e) { return std::string_view(bytes.constData() + e.at, e.length); };
    std::stable_sort(entries.begin(), entries.end(),
                     [&](const Entry& x, const Entry& y) { return nameOf(x) < nameOf(y); });
    std::vector<quint32> firstLine;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!r.byName_.empty() && nameOf(r.byName_.back()) == nameOf(entries[i])) {
            const quint32 first = firstLine.back();
            r.byName_.back() = entries[i];
            firstLine.back() = first;
            continue;
        }
        r.byName_.push_back(entries[i]);
        firstLine.push_back(entries[i].line);
    }
    r.order_.resize(r.byName_.size());
    for (quint32 i = 0; i < r.order_.size(); ++i)
        r.order_[i] = i;
    std::sort(r.order_.begin(), r.order_.end(), [&](quint32 x, quint32 y) { return firstLine[x] < firstLine[y]; });
    return r;
}

const Records::Entry* Records::find(const QByteArray& name) const
{
    const std::string_view wanted(name.constData(), size_t(name.size()));
    const auto it = std::lower_bound(byName_.begin(), byName_.end(), wanted, [&](const Entry& e, std::string_view n) {
        return std::string_view(bytes_.constData() + e.at, e.length) < n;
    });
    if (it == byName_.end() || std::string_view(bytes_.constData() + it->at, it->length) != wanted)
        return nullptr;
    return &*it;
}

const FileState* Records::wrote(const QString& name) const
{
    const Entry* e = find(name.toUtf8());
    return e ? &e->state : nullptr;
}

bool Records::ours(const QString& name, const FileState& now) const
{
    const FileState* w = wrote(name);
    return w && now.kind == FileState::File && *w == now;
}

void Records::forEach(const std::function<void(const QString& name, const FileState& wrote)>& each) const
{
    for (const quint32 i : order_)
        each(QString::fromUtf8(nameBytes(byName_[i])), byName_[i].state);
}

QStringList read(const QString& folder, bool* found)
{
    QStringList names;
    const Records records = Records::of(folder);
    if (found)
        *found = records.found();
    records.forEach([&](const QString& name, const FileState&) { names << name; });
    return names;
}

// What the journal's watcher knows: the list as the run found it, the names
// the user agreed to have replaced, and the names the run has written or been
// refused. The writer calls the watcher under its lock, one call at a time.
struct Journal::Watch {
    QString folder;
    int fd = -1;
    Records found;
    QSet<QString> approved;
    QSet<QString> written;
    NameList refused;

    QString watch(const QString& name, filewriter::Batch::Step step, const QByteArray& temp)
    {
        if (!listable(name))
            return {};
        if (step == filewriter::Batch::Step::Committed) {
            written.insert(name);
            return {};
        }
        // Asked as the file is begun and again as it is put in place: a file
        // written ahead may meet what came to its name meanwhile.
        if (const QString refusal = mayPut(name); !refusal.isEmpty())
            return refusal;
        if (step == filewriter::Batch::Step::Ready) {
            // The finished file, as it will stand at its name once renamed.
            struct stat st {};
            if (::lstat(temp.constData(), &st) == 0)
                appendLine(fd, wroteLine(name, fileStateOf(st)));
        }
        return {};
    }

    QString mayPut(const QString& name)
    {
        const FileState now = stateAt(folder, name);
        if (now.kind == FileState::Missing || now.kind == FileState::Folder || written.contains(name)
            || approved.contains(name) || found.ours(name, now))
            return {};
        refused.add(name);
        return QStringLiteral("\"%1\" was not written: the output folder holds a file of that name that this "
                              "program did not make, or that was changed since.")
            .arg(QDir(folder).filePath(name));
    }
};

Journal::~Journal()
{
    end();
}

QString Journal::begin(const QString& folder, filewriter::Batch& batch, const AlbumMark& album,
                       const QSet<QString>& approved, Start start)
{
    end();
    auto watch = std::make_shared<Watch>();
    watch->folder = folder;
    watch->found = Records::of(folder);
    watch->approved = approved;
    int fd = start == Start::Appending ? openForAppending(folder) : -1;
    if (fd < 0) {
        // The list anew: this album's, with the records it had (a link or
        // anything else at its name is replaced, never written through).
        const QString error = writeListFile(folder, headerFor(album), recordLines(watch->found),
                                            start == Start::Appending ? filewriter::Sync::Own
                                                                      : filewriter::Sync::Batched);
        if (!error.isEmpty())
            return error;
        fd = openForAppending(folder);
    }
    if (fd < 0)
        return listPath(folder) + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
    fd_ = fd;
    batch_ = &batch;
    watch->fd = fd;
    watch_ = watch;
    batch.setWatcher([watch](const QString& name, filewriter::Batch::Step step, const QByteArray& temp) {
        return watch->watch(name, step, temp);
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

QString writeOwn(const QString& folder, const QString& name, const QByteArray& bytes, const AlbumMark& album,
                 const QSet<QString>& approved, bool* refused)
{
    if (refused)
        *refused = false;
    filewriter::Batch batch(folder);
    Journal journal;
    // Without a list kept the file is still checked below; it is then only
    // not recorded, and a later build asks before it writes there.
    const QString listError = journal.begin(folder, batch, album, approved, Journal::Start::Appending);
    if (!listError.isEmpty()) {
        const FileState now = stateAt(folder, name);
        if (now.kind != FileState::Missing && now.kind != FileState::Folder && !approved.contains(name)
            && !Records::of(folder).ours(name, now)) {
            if (refused)
                *refused = true;
            return QStringLiteral("\"%1\" was not written: the folder holds a file of that name that this program "
                                  "did not make, or that was changed since.")
                .arg(QDir(folder).filePath(name));
        }
    }
    // Synced on its own: a single file does not wait for the whole disk.
    const filewriter::Result written = filewriter::write(QDir(folder).filePath(name), bytes, filewriter::Sync::Own);
    journal.end();
    if (refused)
        *refused = !journal.refused().isEmpty();
    return written ? QString() : written.error;
}

QString settle(const QString& folder, const QStringList& written, const AlbumMark& album)
{
    const QStringList fresh = listableOf(written);
    if (fresh.isEmpty())
        return {};
    const Records records = Records::of(folder);
    const QSet<QString> freshSet(fresh.begin(), fresh.end());
    QByteArray lines;
    records.forEach([&](const QString& name, const FileState& wrote) {
        if (!freshSet.contains(name))
            lines += wroteLine(name, wrote);
    });
    for (const QString& name : fresh)
        lines += wroteLine(name, stateAt(folder, name));
    return writeListFile(folder, headerFor(album), lines);
}

Plan plan(const QString& folder, const QStringList& written, const QStringList& coming, const AlbumMark& album,
          const std::vector<Plan::Stale>& approvedRemovals)
{
    Plan p;
    p.folder = folder;
    p.header = headerFor(album);
    NameList kept;
    for (const QString& name : listableOf(written))
        if (const FileState now = stateAt(folder, name); now.kind == FileState::File) {
            kept.add(name);
            p.keptLines += wroteLine(name, now);
        }
    const Records earlier = Records::of(folder);
    // The steps after the build write these anew; until then the list keeps
    // what it had of them, so they are neither removed nor forgotten.
    for (const QString& name : listableOf(coming)) {
        if (kept.contains(name))
            continue;
        kept.add(name);
        if (const FileState* w = earlier.wrote(name))
            p.keptLines += wroteLine(name, *w);
    }
    p.kept = kept.names();
    QByteArray lines = p.keptLines;
    earlier.forEach([&](const QString& name, const FileState& wrote) {
        if (kept.contains(name))
            return;
        p.recorded << name;
        const FileState now = stateAt(folder, name);
        if (now.kind != FileState::File)
            return; // nothing of ours stands there any more: the list forgets it
        if (now == wrote) {
            p.stale.push_back({name, now});
            lines += wroteLine(name, now);
        } else {
            p.leftAlone << name;
        }
    });
    for (const Plan::Stale& removal : approvedRemovals)
        if (!kept.contains(removal.name) && listable(removal.name) && !earlier.ours(removal.name, removal.state)) {
            p.stale.push_back(removal);
            p.leftAlone.removeAll(removal.name);
        }
    p.error = writeListFile(folder, p.header, lines);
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
    filewriter::removeLeftovers(pathsBelow(plan.folder, gone + plan.recorded));
    if (!plan.stale.empty() || !plan.recorded.isEmpty())
        r.error = writeListFile(plan.folder, plan.header, lines);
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
