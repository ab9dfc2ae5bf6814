// The output folder as the build finds it: its sub-folders made as real
// folders (a link standing at their name is replaced, never written through),
// and the mark that one build at a time writes into it.
#pragma once
#include <QString>

#include "platform/folderitem.h"

namespace builder {

// Makes the sub-folder `name` of `out` when it is missing. A link standing at
// that name (to a folder or anything else) is removed first and a real folder
// made in its place, so the files written into it stay inside the output
// folder; what the link pointed to is left alone. True when a real folder
// stands there afterwards.
bool realSubFolder(const FolderItem& out, const QString& name);

// One build writes into an output folder at a time, whichever program runs
// it. The lock is a hidden file in the output folder, held locked while the
// build runs and removed when it ends; one left behind by a program that was
// killed holds no lock and is taken over.
class OutputLock {
public:
    // The file's name in the output folder.
    static const QString& fileName();

    OutputLock() = default;
    ~OutputLock();
    OutputLock(const OutputLock&) = delete;
    OutputLock& operator=(const OutputLock&) = delete;

    enum class Take {
        Taken,
        Busy,      // another build holds it
        NoFile,    // no lock file can be made there (a read-only folder):
                   // no other build can write there either
    };
    // Takes the lock of the folder at `folder`.
    Take take(const QString& folder);
    bool held() const { return fd_ >= 0; }
    // Removes the lock file and gives the lock back.
    void release();

private:
    int fd_ = -1;
    QString path_;
};

// Why the program cannot write into `folder` or the sub-folders of it that a
// build writes into ("images", "thumbnails", where they stand already): a
// read-only or full file system, a folder it may not write. A small file is
// written and removed to find out. Empty when it can.
QString unwritableFolder(const QString& folder);
// The build's one message about a folder it cannot write into.
QString unwritableMessage(const QString& folder, const QString& why);

// The message that refuses a build into `folder` while another one writes there.
QString outputBusyMessage(const QString& folder);

} // namespace builder
