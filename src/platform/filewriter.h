// The one way the program puts a file on disk. A file is written whole into a
// temporary file beside its target, every write, the flush and the sync are
// checked, and only then is it renamed over the target. Any failure leaves the
// old file exactly as it was and removes the temporary file. A link standing at
// the target is replaced by the new file, never followed. Temporary files of
// the same target that a killed run left behind are removed first. Files a
// run writes again on its next run may be synced together instead (Batch).
#pragma once
#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace filewriter {

struct Result {
    bool ok = false;
    QString error; // why it failed, for a message; empty when ok
    explicit operator bool() const { return ok; }
};

// Writes `bytes` as the whole content of `path`.
Result write(const QString& path, const QByteArray& bytes);

// Whether a file written while a Batch covers its folder is synced on its
// own: `Own` for the user's work (the album document), which never waits
// for another's sync.
enum class Sync { Batched, Own };
Result write(const QString& path, const QByteArray& bytes, Sync sync);

// The files a run writes into one folder and would write again on its next
// run (an album build's images, thumbnails and pages). While a batch is open
// every file written into its folder or below, on any thread, is still
// written whole under a temporary name and renamed into place, so a killed
// run never leaves a half-written file under a real name; but it is not
// synced on its own: finish() syncs the file systems written to once, and
// says when that failed (a write-back error since the batch opened included).
// A batch is ended by finish(), or by its destruction, which syncs the same
// way and reports nothing.
class Batch {
public:
    explicit Batch(const QString& folder);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

    Result finish();

    // The files committed into the folder or below while the batch was
    // open, on any thread, by their path relative to the folder
    // ("images/a.jpg"), each once, in the order first written. Still
    // answered after finish().
    QStringList written() const;

    // Told of each file of the batch, by its name relative to the folder:
    // `Coming` before its temporary file is made (so before anything of it
    // can stand in the folder), `Ready` once the temporary file `temp` is
    // whole and just before it is renamed over the name (a rename keeps its
    // size and modification time, so what the watcher notes of it then is
    // what will stand at the name), `Committed` once it stands at its name.
    // It answers `Coming` and `Ready` with an empty text to let the write go
    // on, or with why the file may not be written there: the write then
    // fails with that text and leaves what stands at the name as it is (a
    // file written ahead is checked again as it is put in place). It is called under
    // the writer's lock, on the thread that writes, so it must be quick and
    // must not write through this writer. Set it before the first write; an
    // empty function stops it. `temp` is empty but for `Ready`.
    enum class Step { Coming, Ready, Committed };
    using Watcher = std::function<QString(const QString& name, Step step, const QByteArray& temp)>;
    void setWatcher(Watcher watcher);

    // The first failure of a write into the batch's folder that no other
    // file there can escape (a read-only or full file system, a folder the
    // program may not write): why, naming the folder; empty when none.
    QString folderFailure() const;
    // For the writer, under its lock: a write of `path` failed with `error`
    // (an errno), `why` saying so.
    void noteFailure(const QString& path, int error, const QString& why);

    // For the writer, under its lock: the temporary file `temp` of `path` is
    // whole and about to be renamed over it.
    QString noteReady(const QString& path, const QByteArray& temp);
    // For the writer, under its lock: notes `path` as committed when this
    // open batch covers it.
    void noteCommitted(const QString& path);
    // For the writer, under its lock: `path` is about to be written. Empty,
    // or why it may not be.
    QString noteComing(const QString& path);
    // For the writer, under its lock: true (and the file system of `fd`
    // noted) when this open batch covers `path`.
    bool takes(const QString& path, int fd);
    // For the writer, under its lock: true when this open batch covers
    // `path`; `names` then gets the temporary files of its target (`stem`)
    // that were in `folder` when the batch first wrote there. A batch reads
    // each folder for them once, not at every write.
    bool leftoversOf(const QString& path, const QByteArray& folder, const QByteArray& stem,
                     std::vector<QByteArray>& names);

private:
    bool covers(const QString& path) const;
    QString nameOf(const QString& path) const;

    QString folder_; // absolute, clean
    Watcher watcher_;
    QString folderFailure_;
    bool took_ = false; // a file was left to the batch's sync
    QStringList written_;
    QSet<QString> writtenSet_;
    std::vector<int> fds_; // one open descriptor on each file system written to
    std::vector<quint64> devices_;
    // Per folder written to, the temporary files found there by their stem.
    std::map<QByteArray, std::map<QByteArray, std::vector<QByteArray>>> leftovers_;
    bool open_ = false;
};

// Removes the temporary files that a killed run left for each of `paths`
// (files it was writing when it was killed), never one a writer alive holds;
// each folder is read once, however many paths lie in it.
void removeLeftovers(const QStringList& paths);

// Copies the file at `source` to `target` through the same steps.
Result copy(const QString& source, const QString& target);

// A file written piece by piece as its bytes arrive (a download). The pieces
// go into a temporary file beside the target, which replaces the target only
// when commit() has checked the last write, the flush and the sync; a stream
// discarded, destroyed or failed before that leaves the target untouched.
class Stream {
public:
    Stream() = default;
    ~Stream();
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    // Starts the temporary file for `path`; a stream left open is discarded.
    Result open(const QString& path);
    bool isOpen() const { return fd_ >= 0; }
    // The temporary file, so its attributes can be set before the data comes.
    QString temporaryPath() const;
    // Appends `bytes`; false (and the stream discarded) when the write fails.
    bool append(const QByteArray& bytes);
    // Syncs and renames the temporary file over the target.
    Result commit();
    // Removes the temporary file; the target stays as it was.
    void discard();

private:
    QString path_;
    QByteArray temp_;
    int fd_ = -1;
};

// A file whose bytes were written and synced under a temporary name beside
// its target ahead of time, on any thread, so that putting it in place later
// is only a rename. It never stands at the target by itself: write() with it
// finishes the job, and one destroyed unused removes its temporary file.
class Staged {
public:
    ~Staged();
    Staged(const Staged&) = delete;
    Staged& operator=(const Staged&) = delete;

private:
    friend std::shared_ptr<Staged> stage(const QString&, const QByteArray&);
    friend Result write(const QString&, const QByteArray&, Staged*);
    Staged() = default;
    QString path_;
    QByteArray bytes_; // what the temporary file holds
    QByteArray temp_;  // its name; empty once used or when staging failed
};

// Writes and syncs `bytes` for `path` under a temporary name; never null. A
// failure here is not reported: write() then writes the file itself and
// reports its own failure.
std::shared_ptr<Staged> stage(const QString& path, const QByteArray& bytes);

// write(path, bytes), where a file that `staged` holds for exactly this path
// and these bytes is only renamed over the target (the fault hook is asked as
// for any write). Anything else, or a staged file already used, is written
// afresh.
Result write(const QString& path, const QByteArray& bytes, Staged* staged);

// Tests only: a hook asked before each file is committed; when it returns
// true the write fails as a full disk would (the target is left untouched).
// Pass nullptr to remove it.
void setFaultHook(std::function<bool(const QString& path)> hook);

// Number of files committed since start-up (tests count work with it).
quint64 committedCount();
// Number of files synced one by one, and of whole file systems synced for a
// batch, since start-up.
quint64 fileSyncCount();
quint64 batchSyncCount();
// How many of them had been staged, so only their rename was left.
quint64 committedStagedCount();
// Number of temporary files left by killed runs removed since start-up.
quint64 leftoverCount();
// Number of folder entries read looking for them since start-up.
quint64 folderEntriesRead();

} // namespace filewriter
