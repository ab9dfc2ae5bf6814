/*
 * Looks at an output folder before the album writes into it. survey reads the folder's list once
 * and checks each planned name against what stands there now. From that it collects the files that
 * would be replaced, the ungated pages to remove, any claim by another album and, on a first
 * build, the folder's other entries. questionOf turns a survey into the dialog's text, detail and
 * full list. askToReplace shows that dialog unless the survey is clear. writeAsking runs survey,
 * question and writeOwn in that order, passing on the user's approvals.
 */
#include "builder/outputsurvey.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dirent.h>
#include <sys/stat.h>

#include "framework/dialogs.h"
#include "settings/appstate.h"

namespace builder::outputlist {
namespace {

// Entries of a folder without a list read for the question at most: enough
// to name what it holds, bounded for a folder of a million files.
constexpr int kOthersRead = 10000;
// At most this many names of a group are spelled out in a message. The rest are counted as "and N
// more".
constexpr int kShownInText = 5;

// A folder that cannot be opened counts as not empty, so it is still named.
bool emptyFolder(const QByteArray& path)
{
    DIR* dir = ::opendir(path.constData());
    if (!dir)
        return false;
    bool empty = true;
    while (const dirent* e = ::readdir(dir)) {
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) {
            empty = false;
            break;
        }
    }
    ::closedir(dir);
    return empty;
}

// What a folder without a list holds besides `mine`: every visible entry
// (a folder with "/" after its name), an empty folder passed over.
void othersIn(const QString& folder, const QSet<QString>& mine, Survey& s)
{
    const QByteArray base = QFile::encodeName(folder);
    DIR* dir = ::opendir(base.constData());
    if (!dir)
        return;
    // Entries past kOthersRead are only counted in moreOthers and never stat-ed. The sort runs
    // after reading, so which entries are named follows readdir's order, not the alphabet.
    while (const dirent* e = ::readdir(dir)) {
        const QString name = QFile::decodeName(e->d_name);
        if (name.startsWith(QLatin1Char('.')) || mine.contains(name))
            continue;
        if (s.others.size() >= kOthersRead) {
            ++s.moreOthers;
            continue;
        }
        const QByteArray path = base + '/' + e->d_name;
        // lstat does not follow a link, so a link to a folder is named as a file without "/". An
        // entry that vanished meanwhile is skipped.
        struct stat st {};
        if (::lstat(path.constData(), &st) != 0)
            continue;
        if (S_ISDIR(st.st_mode)) {
            if (!emptyFolder(path))
                s.others << name + QLatin1Char('/');
        } else {
            s.others << name;
        }
    }
    ::closedir(dir);
    s.others.sort();
}

QString withFirst(QString text, const QStringList& names, qsizetype more)
{
    const QString& cr = appState.KCr;
    for (int i = 0; i < names.size() && i < kShownInText; ++i)
        text += cr + QStringLiteral("    ") + names[i];
    // With eight names and `more` at 3, five names are shown and the text ends "and 6 more".
    const qsizetype rest = qMax<qsizetype>(0, names.size() - kShownInText) + more;
    if (rest > 0)
        text += cr + QStringLiteral("    and %1 more").arg(rest);
    return text;
}

} // namespace

Survey survey(const QString& folder, const QStringList& names, const QStringList& ungatedPages,
              const AlbumMark& album, bool nameOthers)
{
    Survey s;
    const Records records = Records::of(folder);
    // Another album claims the folder only when the list names an album by a token that is not
    // this one and holds at least one record. A list without a token claims nothing.
    s.otherAlbum = records.found() && !records.album().token.isEmpty() && !records.album().sameAs(album)
        && records.size() > 0;
    if (s.otherAlbum)
        s.otherAlbumPath = records.album().path;
    QSet<QString> mine;
    bool anyOfOtherAlbum = false;
    bool built = false; // the list records a file of these names: not the first build
    for (const QString& name : names) {
        // mine keeps each name's first part ("images" for "images/a.jpg"), so othersIn passes over
        // the album's own folders.
        mine.insert(name.section(QLatin1Char('/'), 0, 0));
        built = built || records.wrote(name);
        const FileState now = stateAt(folder, name);
        // A folder at a file's name is not replaced: the write says so.
        if (now.kind == FileState::Missing || now.kind == FileState::Folder)
            continue;
        // An unchanged file the program wrote is counted as replaced only when another album wrote
        // the folder, since Replace then hands the folder over.
        const bool own = records.ours(name, now);
        if (own && s.otherAlbum)
            anyOfOtherAlbum = true;
        if (!own || s.otherAlbum)
            s.replaced << name;
    }
    for (const QString& name : ungatedPages) {
        const FileState now = stateAt(folder, name);
        // Only pages that are not the program's as it wrote them are asked about, each with the
        // state it has now.
        if (now.kind == FileState::File && !records.ours(name, now))
            s.ungated.push_back({name, now});
    }
    // When none of this album's names hit another album's file, the claim stands only if at least
    // one of that album's recorded files is still as written. Otherwise no question comes from it.
    if (s.otherAlbum && !anyOfOtherAlbum) {
        // Another album's files that this album does not write: the
        // question still comes, since Replace makes the folder this album's.
        bool any = false;
        records.forEach([&](const QString& name, const FileState& wrote) {
            any = any || stateAt(folder, name) == wrote;
        });
        s.otherAlbum = any;
    }
    // built stays false when no planned name has a record, which makes this the first build into
    // the folder.
    if (!built && nameOthers) {
        // The first build into the folder: what it holds besides the
        // album's names and what the program wrote there (an entry page).
        records.forEach([&](const QString& name, const FileState& wrote) {
            // Top-level files the program wrote that are still unchanged count as its own and are
            // not named as other content.
            if (!name.contains(QLatin1Char('/')) && stateAt(folder, name) == wrote)
                mine.insert(name);
        });
        othersIn(folder, mine, s);
    }
    return s;
}

Question questionOf(const QString& folder, const Survey& s)
{
    const QString& cr = appState.KCr;
    Question q;
    // replacing picks the wording: files would be overwritten or removed. Otherwise the album is
    // only written beside unrelated entries.
    const bool replacing = !s.replaced.isEmpty() || !s.ungated.empty() || s.otherAlbum;
    q.text = (replacing ? QStringLiteral("The folder \"%1\" holds files that this program did not write, or that "
                                         "were changed since it wrote them.")
                        : QStringLiteral("The folder \"%1\" already holds other files."))
                 .arg(QDir::toNativeSeparators(folder));
    QStringList parts;
    QString list;
    if (s.otherAlbum) {
        parts << (s.otherAlbumPath.isEmpty()
                      ? QStringLiteral("It holds another album.")
                      : QStringLiteral("It holds another album (%1).").arg(s.otherAlbumPath))
                     + QStringLiteral(" Replace makes it this album's folder: the other album's files go.");
    }
    if (!s.replaced.isEmpty()) {
        parts << withFirst(QStringLiteral("These would be replaced by the album's files:"), s.replaced, 0);
        // q.list gets every name of each group, while the detail shows at most kShownInText of
        // them.
        list += QStringLiteral("Replaced by the album:") + cr + s.replaced.join(cr) + cr;
    }
    QStringList ungated;
    for (const Plan::Stale& page : s.ungated)
        ungated << page.name;
    if (!ungated.isEmpty()) {
        parts << withFirst(QStringLiteral("These pages show the album without the password; Replace removes them:"),
                           ungated, 0);
        list += QStringLiteral("Removed (they show the album without the password):") + cr + ungated.join(cr) + cr;
    }
    if (!s.others.isEmpty()) {
        parts << withFirst(QStringLiteral("To keep the album apart from these, cancel and choose a sub-folder:"),
                           s.others, s.moreOthers);
        list += QStringLiteral("Already in the folder:") + cr + s.others.join(cr) + cr;
        if (s.moreOthers > 0)
            list += QStringLiteral("and %1 more").arg(s.moreOthers) + cr;
    }
    parts << (replacing ? QStringLiteral("Replace them with the album, or Cancel to write nothing.")
                        : QStringLiteral("Replace writes the album beside them; Cancel writes nothing."));
    q.detail = parts.join(cr + cr);
    q.list = list;
    return q;
}

OwnWrite writeAsking(const QString& folder, const QString& name, const QByteArray& bytes, QString* error)
{
    const AlbumMark album = currentAlbum();
    // Only `name` is surveyed, with no ungated pages and no listing of other entries, so a single
    // write is asked about just its own name.
    const Survey found = survey(folder, {name}, {}, album, false);
    if (!askToReplace(folder, found))
        return OwnWrite::Cancelled;
    // found.approved() gives the names the journal may replace. Anything else that is not the
    // program's is refused, and the reason comes back in `why`.
    const QString why = writeOwn(folder, name, bytes, album, found.approved());
    if (error)
        *error = why;
    return why.isEmpty() ? OwnWrite::Written : OwnWrite::Failed;
}

// askToReplace compares the dialog's answer with this text, so the button and the test must agree.
QString replaceButton()
{
    return QStringLiteral("Replace");
}

QString cancelButton()
{
    return QStringLiteral("Cancel");
}

bool askToReplace(const QString& folder, const Survey& s)
{
    // A clear survey writes without asking.
    if (s.clear())
        return true;
    const Question q = questionOf(folder, s);
    // Cancel is the default and what the close box and Escape answer.
    return fw::Dialogs::get().confirm(q.text, q.detail, {cancelButton(), replaceButton()}, 0, q.list)
        == replaceButton();
}

} // namespace builder::outputlist
