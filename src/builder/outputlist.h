// The list of the files the album's runs wrote into an output folder, kept
// in the folder itself, so that a build removes what an earlier build wrote
// there and it did not write again: the pages of the other suffix when the
// password gate or the comments were turned on or off, and the pages and
// pictures of photos taken out of the album. Nothing the list does not name
// is removed, and nothing under "comments" (the visitors' words) ever is.
//
// The list is a hidden file (a leading dot; the ".ht" start keeps a stock
// Apache from serving it) that is never put on the upload list: with the
// password gate on it would name the pictures the gate stands before. It is
// read as outside input: the folder may come from elsewhere, or the file may
// have been edited.
#pragma once
#include <QString>
#include <QStringList>

namespace builder::outputlist {

// The list's name in the output folder.
const QString& fileName();

// Whether `name` may stand on the list, and so ever be removed: a path
// relative to the output folder with "/" between its parts, none of them
// empty or starting with a dot (".", "..", hidden files such as the list and
// the lock), the first not "comments", and no control character.
bool listable(const QString& name);

// The listable names on the list of `folder`, in order, each once; others
// are passed over. `found` (when given) tells whether the folder holds a
// list at all: a link, a folder or any other thing that is no plain file
// standing at its name is no list.
QStringList read(const QString& folder, bool* found = nullptr);

// The list of a run that wrote `written` and removes nothing (a build that
// stopped half-way, the thumbnails-only run): what the list named and what
// was written, so no file still there is forgotten. The list is left as it
// is when nothing listable was written. An empty text, or why it failed.
QString add(const QString& folder, const QStringList& written);

// A build that ran to its end replaces the files of the earlier builds in two
// steps. `plan` is made before the build's files are synced: `written` are
// the files it wrote, `coming` those the steps after it write (the slide-show
// page), `suffix` the suffix of its pages. It works out which files go: those
// the list named that the build did not write and will not write; in a folder
// without a list, only the pages of the album's own names with another page
// suffix. It then writes the list naming both the old files and the new (so
// the build's sync takes the list along, and a run that stops before the
// removals forgets nothing). `removeStale`, once the build's files are on the
// disk, removes them, and the list then names what is there. Only plain
// files are removed, reached without following a link.
struct Plan {
    QString folder;
    QStringList kept;  // listable names of the build's files
    QStringList stale; // names to remove, each of which may still be there
    QString error;     // the list could not be written: nothing may be removed
};
Plan plan(const QString& folder, const QStringList& written, const QStringList& coming, const QString& suffix);

struct Replaced {
    QStringList removed;
    QStringList failed; // could not be removed (with why); they stay on the list
    QString error;      // the list could not be written
};
Replaced removeStale(const Plan& plan);

// The build's message about a list `plan` could not write; empty when it
// could.
QString planMessage(const Plan& plan);
// The build's message about files `removeStale` could not remove or a list it
// could not write; empty when there is nothing to say.
QString replaceMessage(const Replaced& replaced);

} // namespace builder::outputlist
