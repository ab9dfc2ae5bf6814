// The list of the files the album's runs wrote into an output folder, kept
// in the folder itself, so that a build removes what an earlier build wrote
// there and it did not write again: the pages of the other suffix when the
// password gate or the comments were turned on or off, and the pages and
// pictures of photos taken out of the album.
//
// A file is removed only when the list says this program wrote it and it is
// still as the program wrote it: the list records each file's size and
// modification time as written. A file the user replaced or edited since
// stays, and the build names it at its end. A folder without a list loses
// nothing; nothing the list does not name is removed, and nothing under
// "comments" (the visitors' words) ever is.
//
// A run names each file on the list before the file is written (with what
// stood at its name then) and adds its record once it is in place, so a run
// killed at any point leaves a list from which the next complete build
// removes every file it wrote and no longer writes.
//
// The list is a hidden file (a leading dot; the ".ht" start keeps a stock
// Apache from serving it) that is never put on the upload list: with the
// password gate on it would name the pictures the gate stands before. It is
// read as outside input: the folder may come from elsewhere, or the file may
// have been edited. Its lines, after a first line starting with a dot:
//
//   name TAB w TAB size TAB mtime     the file as this program wrote it
//   name TAB c TAB size TAB mtime     a run is about to write it; this file
//   name TAB c TAB -                  (or nothing, or something that is no
//   name TAB c TAB *                  plain file) stood at the name then
//   name                              from an older list: no record, so
//                                     never removed
//
// (mtime in nanoseconds since the epoch). The last line of a name counts.
#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace filewriter {
class Batch;
}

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

// Keeps the list while a run writes through `batch`: each file the batch is
// about to write goes on the list first, and its record follows once it is
// in place. A folder without a list gets one naming nothing yet. Destroyed
// or ended, it stops noting.
//
// It also keeps what is not the program's: a file of the run is not written
// where something stands that no run of the program wrote (the site's own
// index.php in the folder the album goes into); the write fails, and the
// thing stays as it is. A file the list says a run wrote is written anew,
// changed since or not: a rebuild writes its pages again.
class Journal {
public:
    Journal() = default;
    ~Journal();
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;

    // Starts on `batch`, which writes into `folder`; before the run writes
    // anything. It reads the folder's list, which may be long: run it off
    // the interface thread. An empty text, or why the list cannot be kept
    // (the run then goes on, and lists its files whole at its end).
    QString begin(const QString& folder, filewriter::Batch& batch);
    // Stops noting: before the list is written whole.
    void end();
    // The names the run was refused, each once, in order; once ended.
    QStringList refused() const;

private:
    struct Watch;
    filewriter::Batch* batch_ = nullptr;
    int fd_ = -1;
    std::shared_ptr<Watch> watch_;
};

// The build's word on the files it did not write because something that was
// not the program's stood at their names; empty when there were none.
QString refusedMessage(const QStringList& refused);

// Whether the program may write its file `name` below `folder` (the
// slide-show page, written after the build's own files): nothing stands
// there, or something the folder's list says a run of the program wrote.
bool mayWrite(const QString& folder, const QString& name);

// Adds the record of `name` below `folder`, written by this program after the
// build's own files (the slide-show page), to the folder's list, which is
// made when there is none.
void noteWritten(const QString& folder, const QString& name);

// The list of a run that wrote `written` and removes nothing (a build that
// stopped half-way, the thumbnails-only run), written anew: what the list
// named, one line a name, with the records of the files written, so no file
// still there is forgotten. The list is left as it is when nothing listable
// was written. An empty text, or why it failed.
QString settle(const QString& folder, const QStringList& written);

// What stands at a name: nothing, a plain file of a size and modification
// time, or something that is no plain file.
struct FileState {
    enum Kind : char { Missing, File, Other };
    Kind kind = Missing;
    qint64 size = 0;
    qint64 modified = 0; // nanoseconds since the epoch
    bool operator==(const FileState&) const = default;
};

// A build that ran to its end replaces the files of the earlier builds in two
// steps. `plan` is made before the build's files are synced: `written` are
// the files it wrote, `coming` those the steps after it write (the slide-show
// page). It works out which files go: those the list says this program wrote
// and that are still as it wrote them, which the build did not write and
// will not write. Listed files that are no longer so are left alone. It then
// writes the list naming both the build's files and those to go (so the
// build's sync takes the list along, and a run that stops before the
// removals forgets nothing). `removeStale`, once the build's files are on the
// disk, removes them, and the list then names what is there. Only plain
// files are removed, reached without following a link, and only while they
// are still as recorded. Both may take long on a big list: run them off the
// interface thread.
struct Plan {
    struct Stale {
        QString name;
        FileState state; // as the program wrote it
    };
    QString folder;
    QStringList kept;       // listable names of the build's files
    QByteArray keptLines;   // their lines on the list
    std::vector<Stale> stale;
    QStringList unfinished; // names a stopped run was writing: their temporary files go
    QStringList leftAlone;  // listed, but no longer as the program wrote them
    QString error;          // the list could not be written: nothing may be removed
};
Plan plan(const QString& folder, const QStringList& written, const QStringList& coming);

struct Replaced {
    QStringList removed;
    QStringList failed;    // could not be removed (with why); they stay on the list
    QStringList leftAlone; // changed since the program wrote them: kept, and off the list
    QString error;         // the list could not be written
};
Replaced removeStale(const Plan& plan);

// The build's message about a list `plan` could not write; empty when it
// could.
QString planMessage(const Plan& plan);
// The build's message about files `removeStale` could not remove or a list it
// could not write; empty when there is nothing to say.
QString replaceMessage(const Replaced& replaced);
// The build's closing word naming the files it left in place because they
// are no longer as the program wrote them; empty when there are none.
QString leftAloneMessage(const Replaced& replaced);

} // namespace builder::outputlist
