/*
 * Keeps one text record per album's server folder: a fixed first line, the key, then one name per
 * line, in a file named by a hash of the key. begin runs before the upload stores anything; it
 * reads the record, works out the stale names, and rewrites the record naming both the old names
 * and the new ones. nextStale then gives out the stale names one remote path at a time. settle
 * rewrites the record once the queue ends. These steps share their state through an FTPReplacement
 * (begun, settled, error, before, stale, the nextStale index).
 */
#include "ftp/uploadrecord.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QUrl>

#include "platform/albumnames.h"
#include "platform/fileread.h"
#include "platform/filewriter.h"
#include "settings/appstate.h"

namespace uploadrecord {
namespace {

const char kRecordFirstLine[] = "Pellivo Web Albums server upload record";
// A record of a hundred thousand files is a few megabytes; a file far beyond
// that is no record of ours.
constexpr qint64 kMaxRecordBytes = 32 * 1024 * 1024;

// An empty result makes path() empty, and with it every read, write and begin does nothing.
QString uploadRecordFolder()
{
    if (prefs::appStoreFolder.isNull())
        return {};
    return prefs::appStoreFolder.path() + QStringLiteral("/Server uploads");
}

// Percent-encoding turns blanks into %20, so the only literal blanks in a key are the two
// separators that key() puts in.
QString recordKeyPart(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

// The names below `root` of remote paths ("root/images/a.jpg").
QStringList namesBelowRoot(const QString& root, const QStringList& remote)
{
    QStringList names;
    // The trailing "/" keeps root "alb" from matching "alb2/x"; "alb/images/a.jpg" gives
    // "images/a.jpg".
    const QString prefix = root + QLatin1Char('/');
    for (const QString& p : remote)
        if (p.startsWith(prefix))
            names << p.mid(prefix.size());
    return names;
}

} // namespace

QString key(const QString& host, int port, const QString& user, const QString& folder, const QString& root,
            const QString& album)
{
    // Trailing slashes are chopped, but a lone "/" is kept: "/www/" becomes "/www". The host is
    // lowercased and the album made absolute and clean, so different spellings of one place give
    // one key.
    QString dir = folder.trimmed();
    while (dir.size() > 1 && dir.endsWith(QLatin1Char('/')))
        dir.chop(1);
    return QStringLiteral("ftp://%1@%2:%3/%4 %5 %6")
        .arg(recordKeyPart(user), recordKeyPart(host.trimmed().toLower()))
        .arg(port)
        .arg(recordKeyPart(dir), recordKeyPart(root), recordKeyPart(QDir::cleanPath(QFileInfo(album).absoluteFilePath())));
}

QStringList otherAlbumsNames(const QString& key)
{
    const QString folder = uploadRecordFolder();
    const qsizetype cut = key.lastIndexOf(QLatin1Char(' '));
    if (folder.isEmpty() || cut < 0)
        return {};
    // The server folder's part of the key, and the blank before the album's.
    const QString serverFolder = key.left(cut + 1);
    QStringList names;
    QSet<QString> seen;
    const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
    for (const QFileInfo& f : files) {
        // This album's own record is skipped.
        if (f.absoluteFilePath() == path(key))
            continue;
        QFile file;
        if (!fileread::open(file, f.absoluteFilePath()))
            continue;
        // Only the header and key lines are read here, each bounded to 64 KiB.
        const QByteArray head = file.readLine(64 * 1024);
        const QString other = QString::fromUtf8(file.readLine(64 * 1024)).trimmed();
        if (!head.startsWith(kRecordFirstLine) || !other.startsWith(serverFolder) || other == key)
            continue;
        // The names come through read(), so they pass the same checks and limits; the first
        // occurrence of each name sets its order.
        for (const QString& n : read(other))
            if (!seen.contains(n)) {
                seen.insert(n);
                names << n;
            }
    }
    return names;
}

QString path(const QString& key)
{
    const QString folder = uploadRecordFolder();
    if (folder.isEmpty())
        return {};
    // The first 32 hex digits of SHA-256 name the file. The key repeated inside lets read reject a
    // file that holds another key.
    const QByteArray hash = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex();
    return folder + QLatin1Char('/') + QString::fromLatin1(hash.left(32)) + QStringLiteral(".txt");
}

bool recordable(const QString& name)
{
    // The local list's names, less those a server may read as another:
    // a backslash is a separator to a Windows server, and one drops a
    // part's trailing blanks, so either could reach another file.
    if (!albumnames::listable(name) || name.contains(QLatin1Char('\\')))
        return false;
    // Each part is checked, so "a /b.jpg" is refused.
    for (const QString& part : name.split(QLatin1Char('/')))
        if (part.endsWith(QLatin1Char(' ')))
            return false;
    return true;
}

QStringList read(const QString& key, QString* error)
{
    const QString file = path(key);
    // No file means no record and no error. A dangling symlink still counts as present, so its
    // failed open is reported.
    if (file.isEmpty() || (!QFileInfo(file).exists() && !QFileInfo(file).isSymLink()))
        return {};
    QFile f;
    QString why;
    if (!fileread::open(f, file, &why))
        return error ? (*error = why, QStringList()) : QStringList();
    // Asking for one byte past the limit tells an oversized file apart from one exactly at it.
    const QByteArray bytes = f.read(kMaxRecordBytes + 1);
    if (bytes.size() > kMaxRecordBytes) {
        if (error)
            *error = QStringLiteral("%1 is larger than a record of ours can be.").arg(file);
        return {};
    }
    const QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    if (lines.size() < 2 || lines[0] != QLatin1String(kRecordFirstLine) || lines[1] != key) {
        if (error)
            *error = QStringLiteral("%1 is not the record of this server folder.").arg(file);
        return {};
    }
    QStringList names;
    QSet<QString> seen;
    for (qsizetype i = 2; i < lines.size(); ++i)
        if (recordable(lines[i]) && !seen.contains(lines[i])) {
            seen.insert(lines[i]);
            names << lines[i];
        }
    return names;
}

QString write(const QString& key, const QStringList& names)
{
    const QString file = path(key);
    if (file.isEmpty())
        return QStringLiteral("The program has no support folder to keep it in.");
    if (!QDir().mkpath(QFileInfo(file).path()))
        return QStringLiteral("The folder %1 could not be made.").arg(QFileInfo(file).path());
    QByteArray bytes = QByteArray(kRecordFirstLine) + '\n' + key.toUtf8() + '\n';
    for (const QString& n : names)
        if (recordable(n))
            bytes += n.toUtf8() + '\n';
    const filewriter::Result written = filewriter::write(file, bytes);
    return written ? QString() : written.error;
}

void begin(FTPReplacement& r, const QString& key, const QString& root, const QStringList& names)
{
    if (!r.wanted || r.begun)
        return;
    r.begun = true;
    r.key = key;
    r.root = root;
    // With no support folder (a program that could not make one has said so
    // at its start) there is no record: nothing is deleted, nothing noted.
    if (path(key).isEmpty()) {
        r.begun = false;
        return;
    }
    QString error;
    r.before = read(key, &error);
    // before is left empty and stale stays empty, and settle returns on the error, so the
    // unreadable record is never rewritten.
    if (!error.isEmpty()) {
        // A record that is there but cannot be read is left as it is.
        r.error = error;
        r.before.clear();
        return;
    }
    const QSet<QString> storing(names.begin(), names.end());
    const QStringList others = otherAlbumsNames(key);
    const QSet<QString> theirs(others.begin(), others.end());
    for (const QString& n : others)
        if (!storing.contains(n))
            ++r.othersLeft;
    QStringList all = r.before;
    // Stale names are the ones on the record that neither this upload nor another album stores.
    // With before {a,b,c}, names {a} and others {c}, stale is {b}.
    for (const QString& n : r.before)
        if (!storing.contains(n) && !theirs.contains(n))
            r.stale << n;
    // The record becomes before plus each new recordable name, and is written before any store.
    QSet<QString> listed(r.before.begin(), r.before.end());
    for (const QString& n : names)
        if (recordable(n) && !listed.contains(n)) {
            listed.insert(n);
            all << n;
        }
    if (const QString failed = write(key, all); !failed.isEmpty()) {
        r.error = failed;
        // Without a written record nothing is deleted.
        r.stale.clear();
    }
}

void settle(FTPReplacement& r)
{
    if (!r.begun || r.settled || !r.error.isEmpty())
        return;
    r.settled = true;
    // deleted and accepted hold remote paths, which are cut down to names below root. With before
    // {a,b}, accepted root/c and deleted root/b, the record becomes {a,c}.
    const QStringList deletedNames = namesBelowRoot(r.root, r.deleted);
    const QSet<QString> deleted(deletedNames.begin(), deletedNames.end());
    QStringList names;
    QSet<QString> listed;
    for (const QString& n : r.before + namesBelowRoot(r.root, r.accepted))
        if (!deleted.contains(n) && !listed.contains(n)) {
            listed.insert(n);
            names << n;
        }
    if (const QString failed = write(r.key, names); !failed.isEmpty())
        r.error = failed;
}

QString nextStale(FTPReplacement& r)
{
    // A negative index or one past the end gives empty; each call moves the index on by one.
    if (r.nextStale < 0 || r.nextStale >= r.stale.size())
        return {};
    return r.root + QLatin1Char('/') + r.stale[r.nextStale++];
}

} // namespace uploadrecord
