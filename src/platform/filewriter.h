// The one way the program puts a file on disk. A file is written whole into a
// temporary file beside its target, every write, the flush and the sync are
// checked, and only then is it renamed over the target. Any failure leaves the
// old file exactly as it was and removes the temporary file. A link standing at
// the target is replaced by the new file, never followed. Temporary files of
// the same target that a killed run left behind are removed first.
#pragma once
#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

namespace filewriter {

struct Result {
    bool ok = false;
    QString error; // why it failed, for a message; empty when ok
    explicit operator bool() const { return ok; }
};

// Writes `bytes` as the whole content of `path`.
Result write(const QString& path, const QByteArray& bytes);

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
// How many of them had been staged, so only their rename was left.
quint64 committedStagedCount();
// Number of temporary files left by killed runs removed since start-up.
quint64 leftoverCount();

} // namespace filewriter
