#include "builder/outputlist.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/filewriter.h"
#include "settings/appstate.h"
#include "settings/plainnames.h"

namespace builder::outputlist {

namespace {

// A list longer than this is no list a build of this program wrote.
constexpr qint64 kMaxListBytes = qint64(32) << 20;
constexpr int kMaxNameLength = 4096;

// The first line, for a person who opens the file; its leading dot keeps it
// from ever being read as a name.
const char* const kHeader = ".htpellivo-files: the files the album's last runs wrote into this folder; "
                            "the next build removes those it does not write again";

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
    void add(const QStringList& names)
    {
        for (const QString& n : names)
            add(n);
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

QString write(const QString& folder, const QStringList& names)
{
    QByteArray bytes = QByteArray(kHeader) + '\n';
    for (const QString& n : names)
        bytes += n.toUtf8() + '\n';
    const filewriter::Result written = filewriter::write(QDir(folder).filePath(fileName()), bytes);
    return written ? QString() : written.error;
}

// The whole list file when it is a plain file of a sensible size; a list that
// is anything else is no list.
bool readListBytes(const QString& folder, QByteArray& bytes)
{
    const QByteArray path = QFile::encodeName(QDir(folder).filePath(fileName()));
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

enum class Removal { Removed, Gone, NotAFile, Failed };

// Removes the plain file `name` below `folder`. Every folder on the way is
// opened without following a link, so no name leads out of the folder, and
// only a plain file is removed: a link, folder or device at the name stays.
Removal removeFile(const QString& folder, const QString& name, QString& why)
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
    else if (::unlinkat(dir, last.constData(), 0) != 0)
        result = errno == ENOENT ? Removal::Gone : Removal::Failed;
    if (result == Removal::Failed)
        why = QString::fromLocal8Bit(std::strerror(errno));
    ::close(dir);
    return result;
}

// Whether something may stand at `name` below `folder`: only what is surely
// missing is passed over (the removal itself looks again, link-safe).
bool mayStand(const QString& folder, const QString& name)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(QDir(folder).filePath(name)).constData(), &st) == 0 || errno != ENOENT;
}

// The other-suffix pages of the album's own page names among `kept`: what a
// build into a folder that has no list removes.
QStringList otherSuffixPages(const QStringList& kept, const QString& suffix)
{
    QStringList pages;
    if (suffix.isEmpty())
        return pages;
    for (const QString& name : kept) {
        if (!name.endsWith(suffix))
            continue;
        const QString stem = name.left(name.size() - suffix.size());
        for (const QString& other : plainnames::pageSuffixes())
            if (other != suffix)
                pages << stem + other;
    }
    return pages;
}

} // namespace

const QString& fileName()
{
    static const QString name = QStringLiteral(".htpellivo-files");
    return name;
}

bool listable(const QString& name)
{
    if (name.isEmpty() || name.size() > kMaxNameLength)
        return false;
    for (const QChar c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c == QChar(0x2028) || c == QChar(0x2029))
            return false;
    const QStringList parts = name.split(QLatin1Char('/'));
    if (parts.first().compare(QLatin1String("comments"), Qt::CaseInsensitive) == 0)
        return false;
    for (const QString& part : parts)
        if (part.isEmpty() || part.startsWith(QLatin1Char('.')))
            return false;
    return true;
}

QStringList read(const QString& folder, bool* found)
{
    QByteArray bytes;
    const bool present = readListBytes(folder, bytes);
    if (found)
        *found = present;
    if (!present)
        return {};
    NameList names;
    for (QByteArray line : bytes.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        const QString name = QString::fromUtf8(line);
        if (listable(name))
            names.add(name);
    }
    return names.names();
}

QString add(const QString& folder, const QStringList& written)
{
    const QStringList fresh = listableOf(written);
    if (fresh.isEmpty())
        return {};
    bool found = false;
    NameList names;
    names.add(read(folder, &found));
    const qsizetype before = names.names().size();
    names.add(fresh);
    if (found && names.names().size() == before)
        return {}; // the list names them all already
    return write(folder, names.names());
}

Plan plan(const QString& folder, const QStringList& written, const QStringList& coming, const QString& suffix)
{
    Plan p;
    p.folder = folder;
    NameList kept;
    kept.add(listableOf(written));
    kept.add(listableOf(coming));
    bool found = false;
    const QStringList earlier = read(folder, &found);
    NameList both = kept;
    for (const QString& name : found ? earlier : otherSuffixPages(kept.names(), suffix))
        if (!kept.contains(name) && mayStand(folder, name)) {
            p.stale << name;
            both.add(name);
        }
    p.kept = kept.names();
    // Written unless the list names all of them already.
    bool listed = found;
    if (listed) {
        const QSet<QString> onList(earlier.begin(), earlier.end());
        for (const QString& name : p.kept)
            if (!onList.contains(name)) {
                listed = false;
                break;
            }
    }
    if (!listed)
        p.error = write(folder, both.names());
    return p;
}

Replaced removeStale(const Plan& plan)
{
    Replaced r;
    if (!plan.error.isEmpty() || plan.stale.isEmpty())
        return r;
    NameList after;
    after.add(plan.kept);
    for (const QString& name : plan.stale) {
        QString why;
        switch (removeFile(plan.folder, name, why)) {
        case Removal::Removed:
            r.removed << name;
            break;
        case Removal::Gone:
        case Removal::NotAFile:
            // Nothing of ours stands there any more: the list forgets it.
            break;
        case Removal::Failed:
            r.failed << name + QStringLiteral(" (") + why + QLatin1Char(')');
            after.add(name);
            break;
        }
    }
    r.error = write(plan.folder, after.names());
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

QString replaceMessage(const Replaced& replaced)
{
    const QString cr = appState.KCr;
    if (!replaced.error.isEmpty())
        return QStringLiteral("The list of the album's files in the output folder could not be saved:") + cr
            + replaced.error;
    if (replaced.failed.isEmpty())
        return {};
    constexpr int kShown = 5;
    QString text = QStringLiteral("Files that an earlier build wrote into the output folder, and that this album "
                                  "no longer has, could not be removed and are still published:");
    for (int i = 0; i < replaced.failed.size() && i < kShown; ++i)
        text += cr + replaced.failed[i];
    if (replaced.failed.size() > kShown)
        text += cr + QStringLiteral("and %1 more.").arg(replaced.failed.size() - kShown);
    return text;
}

} // namespace builder::outputlist
