// The one question before the program writes into a folder anything that
// would replace what it cannot show it wrote: a site's own page, a page the
// user edited, a folder whose list was lost or that holds another album, and
// pages that would show a gated album without its password. The user
// replaces them with the album or cancels, and nothing is written then.
#pragma once
#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

#include "builder/outputlist.h"

namespace builder::outputlist {

// What stands in `folder` at the names a run is about to write.
struct Survey {
    // At the run's names: something that is not the program's file as it
    // wrote it (or another album's, when `otherAlbum`).
    QStringList replaced;
    // Pages of the album's names with the other suffix that are not the
    // program's as it wrote them: with the gate on they show the album to
    // anyone. Replace removes them.
    std::vector<Plan::Stale> ungated;
    // The first build into a folder (its list records none of the run's
    // names): what it already holds besides them and the program's own
    // files (the website the folder is).
    QStringList others;
    qsizetype moreOthers = 0; // entries beyond those read
    // The folder's list says another album wrote it.
    bool otherAlbum = false;
    QString otherAlbumPath;

    bool clear() const { return replaced.isEmpty() && ungated.empty() && others.isEmpty() && !otherAlbum; }
    // The names Replace lets the run write over.
    QSet<QString> approved() const { return QSet<QString>(replaced.begin(), replaced.end()); }
};

// Looks at `names` (and `ungatedPages`, the other suffix's pages) below
// `folder` for `album`. Reads the folder's list and, on a first build when
// `nameOthers` (a run that writes the album into the folder itself), the
// folder's own entries (a bounded count): run it off the interface thread.
Survey survey(const QString& folder, const QStringList& names, const QStringList& ungatedPages,
              const AlbumMark& album, bool nameOthers = true);

// The question's text, its explanation and the whole list of what it names.
struct Question {
    QString text, detail, list;
};
Question questionOf(const QString& folder, const Survey& s);

// Asks it (Replace or Cancel; the close box and Escape cancel): true for
// Replace. True without asking when the survey found nothing.
bool askToReplace(const QString& folder, const Survey& s);

// Writes the program's file `name` into `folder` on its own (the entry
// page), asking first, as a build does, when something stands there that is
// not the program's as it wrote it; recorded on the folder's list. Cancelled
// when the user said so (nothing written); Failed with `error` saying why.
enum class OwnWrite { Written, Cancelled, Failed };
OwnWrite writeAsking(const QString& folder, const QString& name, const QByteArray& bytes, QString* error = nullptr);

// The buttons' texts.
QString replaceButton();
QString cancelButton();

} // namespace builder::outputlist
