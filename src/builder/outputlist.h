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
// A record goes on the list only for a file the program has finished
// writing: the file is written under a temporary name, its size and time are
// put on the list, and then it is renamed into place (a rename keeps both).
// A run killed at any point leaves at most a temporary file, or a record of
// a file that never arrived, which matches nothing; a name alone, on a list
// from elsewhere or an older one, lets nothing be removed or replaced.
//
// The list is a hidden file (a leading dot; the ".ht" start keeps a stock
// Apache from serving it) that is never put on the upload list: with the
// password gate on it would name the pictures the gate stands before. It is
// read as outside input: the folder may come from elsewhere, or the file may
// have been edited. Its lines, after a first line starting with a dot:
//
//   .album TAB token TAB path          the album that wrote the folder last
//   name TAB w TAB size TAB mtime      the file as this program wrote it
//
// (mtime in nanoseconds since the epoch). The last record of a name counts;
// any other line is passed over. A list larger than any album's makes is no
// list.
#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QSet>
#include <functional>
#include <memory>
#include <vector>

namespace filewriter {
class Batch;
}

namespace builder::outputlist {

// The list's name in the output folder.
const QString& fileName();

// Bytes of lists read since start-up (tests count work with it).
quint64 listBytesRead();

// Whether `name` may stand on the list, and so ever be removed: a path
// relative to the output folder with "/" between its parts, none of them
// empty or starting with a dot (".", "..", hidden files such as the list and
// the lock), the first not "comments", and no control character.
bool listable(const QString& name);

// The listable names the list of `folder` holds a record of, in order, each
// once; others are passed over. `found` (when given) tells whether the folder
// holds a list at all: a link, a folder or any other thing that is no plain
// file standing at its name is no list.
QStringList read(const QString& folder, bool* found = nullptr);

// Which album wrote a folder: a token the album gets when it is opened or
// started, and its document's path once it has one. One album is the same as
// another when either agrees, so a rebuild after the album's first Save is
// still its own.
struct AlbumMark {
    QString token;
    QString path;
    bool sameAs(const AlbumMark& other) const
    {
        return (!token.isEmpty() && token == other.token) || (!path.isEmpty() && path == other.path);
    }
};
// The album being built.
AlbumMark currentAlbum();

// What stands at a name: nothing, a plain file of a size and modification
// time, or something that is no plain file.
struct FileState {
    // A folder is never replaced by a file: the write fails and says so.
    enum Kind : char { Missing, File, Folder, Other };
    Kind kind = Missing;
    qint64 size = 0;
    qint64 modified = 0; // nanoseconds since the epoch
    bool operator==(const FileState&) const = default;
};
// What stands at `name` below `folder` now (the name itself not followed).
FileState stateAt(const QString& folder, const QString& name);

// What a folder's list says, read once. Held compactly: the list's bytes
// and a few numbers a record, so a long list costs a few times its size.
class Records {
public:
    // Reads the list of `folder`; none (and `found()` false) when there is
    // no list, or what stands there is no plain file of a list's size.
    static Records of(const QString& folder);
    bool found() const { return found_; }
    // The album the list says wrote the folder; empty when it says none (a
    // list of an earlier version of the program).
    const AlbumMark& album() const { return album_; }
    // The file `name` as the program last wrote it; null when the list
    // holds no record of it.
    const FileState* wrote(const QString& name) const;
    // Whether what stands at `name` now is the program's file as it wrote it.
    bool ours(const QString& name, const FileState& now) const;
    // Every recorded name with its record, in the order the list first had
    // them.
    void forEach(const std::function<void(const QString& name, const FileState& wrote)>& each) const;
    qsizetype size() const { return qsizetype(order_.size()); }

private:
    struct Entry {
        quint32 at = 0, length = 0; // the name's bytes in `bytes_`
        quint32 line = 0;           // the line it was last recorded on
        FileState state;
    };
    QByteArray nameBytes(const Entry& e) const { return QByteArray::fromRawData(bytes_.constData() + e.at, e.length); }
    const Entry* find(const QByteArray& name) const;
    QByteArray bytes_;
    std::vector<Entry> byName_;  // sorted by name, one a name
    std::vector<quint32> order_; // indexes into byName_, in list order
    AlbumMark album_;
    bool found_ = false;
};

// Keeps the list while a run writes through `batch`: the record of each file
// the batch writes goes on the list once the file is whole, just before it
// is renamed into place. The list is written anew as the run begins, naming
// `album` as the one that writes the folder. Destroyed or ended, it stops
// noting.
//
// It also keeps what is not the program's: a file of the run is written only
// where nothing stands, where the program's own file stands as it wrote it,
// or at a name the user agreed to have replaced (`approved`); anything else
// (the site's own index.php, a page edited since) stays as it is, and the
// write fails.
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
    // `Appending` (one file written on its own) adds to a list there is
    // and makes one only where there is none.
    enum class Start { Anew, Appending };
    QString begin(const QString& folder, filewriter::Batch& batch, const AlbumMark& album,
                  const QSet<QString>& approved = {}, Start start = Start::Anew);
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

// Writes the program's file `name` below `folder` on its own (the slide-show
// page after the build, the entry page), through a journal as a run does:
// only where the journal lets it, with `approved` the names the user agreed
// to have replaced; its record goes on the list. An empty text, or why not;
// `refused` (when given) tells whether it was not written because something
// not the program's stands at the name.
QString writeOwn(const QString& folder, const QString& name, const QByteArray& bytes, const AlbumMark& album,
                 const QSet<QString>& approved = {}, bool* refused = nullptr);

// The list of a run that wrote `written` and removes nothing (a build that
// stopped half-way, the thumbnails-only run), written anew for `album`: the
// records it held, with those of the files written, so no file still there
// is forgotten. The list is left as it is when nothing listable
// was written. An empty text, or why it failed.
QString settle(const QString& folder, const QStringList& written, const AlbumMark& album);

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
    QByteArray header;      // the list's first lines, naming the album
    QStringList kept;       // listable names of the build's files
    QByteArray keptLines;   // their lines on the list
    std::vector<Stale> stale;
    QStringList recorded;   // names the list recorded that the build did not write: a killed run's temporary files of them go
    QStringList leftAlone;  // listed, but no longer as the program wrote them
    QString error;          // the list could not be written: nothing may be removed
};
// `approvedRemovals` are files that are not the program's as it wrote them
// and that the user agreed to have removed (pages that would show a gated
// album without its password), each as it stood when the user was asked:
// they go with the stale ones, only while still so.
Plan plan(const QString& folder, const QStringList& written, const QStringList& coming, const AlbumMark& album,
          const std::vector<Plan::Stale>& approvedRemovals = {});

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
