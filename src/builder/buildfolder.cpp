// The build's files in the output folder at its end: synced together, what
// earlier builds wrote and this one no longer writes removed, the upload list
// held to what this build wrote; and the list of a build that stopped.
#include <QDir>
#include <QSet>

#include "builder/albumbuild.h"
#include "builder/builderrors.h"
#include "builder/imagepipeline.h"
#include "builder/outputlist.h"
#include "framework/dialogs.h"
#include "ftp/wizsocketutils.h"
#include "pages/navbar.h"

namespace builder::albumrun {

// One sync of what the build wrote, before the album is shown or uploaded:
// an album that may not be on the disk is not reported as made.
void AlbumBuild::syncFiles()
{
    // The sync waits for the disk, seconds on a busy one: on a worker, with
    // the window answering meanwhile.
    filewriter::Result synced{true, {}};
    if (batch)
        imagework::served([this, &synced] { synced = batch->finish(); });
    if (synced)
        return;
    builder::reportError(QStringLiteral("The album's files could not be saved to the disk:") + cr + synced.error);
    hideProgress();
    throw Stop{BuildEnd::Failed};
}

// What earlier builds wrote and this one did not write again is to go, so an
// old page can no longer be reached beside the new ones (an ungated page
// beside the gated ones, a removed photo). The list names both until this
// build's files, and the list with them, are on the disk.
void AlbumBuild::listEarlierFiles()
{
    if (!batch)
        return;
    QStringList coming;
    if (::slideShowLinked())
        coming << QStringLiteral("slideshow") + vars.filesuffix;
    journal.end();
    reportRefused();
    // A list brought with the folder may be long: read on a worker, with the
    // window answering meanwhile.
    const QString folder = out.path();
    const QStringList written = batch->written();
    builder::outputlist::Plan planned;
    imagework::served([&] {
        planned = builder::outputlist::plan(folder, written, coming, album_, approvedRemovals_);
    });
    replacement = std::move(planned);
    if (const QString message = builder::outputlist::planMessage(*replacement); !message.isEmpty())
        builder::reportError(message);
}

// The upload takes the files this build wrote, and only those: a step adds
// its file to the upload list whether or not it could write it, and what
// stands at the name then may be the user's.
void AlbumBuild::keepOnlyWrittenForUpload()
{
    if (!batch)
        return;
    const QStringList written = batch->written();
    const QSet<QString> names(written.begin(), written.end());
    const QDir root(out.path());
    QList<FolderItem> kept;
    for (const FolderItem& file : WizSocketUtils.FTPmyList) {
        const QString name = root.relativeFilePath(file.path());
        // The folder's list keeps out the visitors' comments folder, whose
        // rule file the comments step checks itself as it queues it.
        if (names.contains(name) || !builder::outputlist::listable(name))
            kept << file;
    }
    WizSocketUtils.FTPmyList = kept;
}

// The closing word on the files that stood in the way, shown whatever the
// limit says: the build is not whole, and the user is told what to move.
void AlbumBuild::reportRefused()
{
    if (const QString message = builder::outputlist::refusedMessage(journal.refused()); !message.isEmpty())
        fw::Dialogs::get().message(message);
}

void AlbumBuild::removeEarlierFiles()
{
    if (!replacement)
        return;
    builder::outputlist::Replaced replaced;
    imagework::served([&] { replaced = builder::outputlist::removeStale(*replacement); });
    if (const QString message = builder::outputlist::replaceMessage(replaced); !message.isEmpty())
        builder::reportError(message);
    // The closing word on the files kept, shown whatever the limit says: the
    // user's own versions are not lost in silence.
    if (const QString message = builder::outputlist::leftAloneMessage(replaced); !message.isEmpty())
        fw::Dialogs::get().message(message);
}

// A build that stopped half-way removes nothing; its list names what it
// wrote beside what the earlier builds wrote, so the next build still knows
// every file of ours that is there.
AlbumBuild::~AlbumBuild()
{
    builder::watchFolderFailure(nullptr, {});
    if (!batch || replacement)
        return;
    try {
        journal.end();
        reportRefused();
        QString error;
        const QString folder = out.path();
        const QStringList written = batch->written();
        imagework::served([&] { error = builder::outputlist::settle(folder, written, album_); });
        if (!error.isEmpty())
            builder::reportError(QStringLiteral("The list of the album's files in the output folder could not be saved:")
                                 + cr + error);
    } catch (...) {
        // A destructor must not throw; the files written stay where they are
        // and the next build's own list names those it writes again.
    }
}

} // namespace builder::albumrun
