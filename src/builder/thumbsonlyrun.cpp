#include "builder/thumbsonlyrun.h"

#include <optional>
#include <utility>

#include "builder/builderrors.h"
#include "builder/buildview.h"
#include "builder/imagepipeline.h"
#include "builder/outputfolder.h"
#include "builder/outputlist.h"
#include "builder/outputplan.h"
#include "builder/outputsurvey.h"
#include "builder/sourcecheck.h"
#include "builder/ownalbum.h"
#include "builder/stages.h"
#include "builder/thumbnailsonly.h"
#include "framework/dialogs.h"
#include "framework/guard.h"
#include "platform/filewriter.h"
#include "settings/albummodel.h"
#include "settings/appstate.h"
#include "settings/colonpath.h"
#include "settings/vars.h"

namespace builder {

BuildEnd CreateThumbnailsOnly()
{
    AlbumModel& m = albumModel;
    const QString cr = appState.KCr;
    if (m.contents.isEmpty()) {
        fw::Dialogs::get().message(QStringLiteral("Select the folder containing the graphic files") + cr
                                   + QStringLiteral("This can include .jpg, .gif, or others. See the Readme."));
        return BuildEnd::Stopped;
    }
    if (m.OutField.isEmpty()) {
        fw::Dialogs::get().message(QStringLiteral("Select the Output folder") + cr
                                   + QStringLiteral("This folder store the Thumbnails ."));
        return BuildEnd::Stopped;
    }
    if (!claimBuild())
        return BuildEnd::Busy;
    struct Release {
        ~Release() { releaseBuild(); }
    } release;
    // What the user does while the run gives the window its turn changes the
    // album shown, not the one whose thumbnails are made.
    const OwnAlbum own;
    // Not while another program builds into the same folder.
    OutputLock lock;
    if (const FolderItem out = GetFolderItemModule::GetFolderItemFromAbsolutePath(m.OutField);
        !out.isNull() && out.Directory() && lock.take(out.path()) == OutputLock::Take::Busy) {
        fw::Dialogs::get().message(outputBusyMessage(out.path()));
        return BuildEnd::Stopped;
    }
    // The thumbnails are synced together at the end of the run, not one by one.
    std::optional<filewriter::Batch> batch;
    // Each thumbnail goes on the folder's list before it is written.
    outputlist::Journal journal;
    const outputlist::AlbumMark album = outputlist::currentAlbum();
    if (const FolderItem out = GetFolderItemModule::GetFolderItemFromAbsolutePath(m.OutField);
        !out.isNull() && out.Directory()) {
        // Thumbnails that would replace what the program cannot show it
        // wrote are named in the build's question first.
        const QStringList colonPaths = m.paths;
        PlanInput input = planInput(out, {});
        outputlist::Survey found;
        imagework::served([&] {
            input.sources = sourcePaths(colonPaths);
            QStringList thumbnails;
            for (const QString& name : plannedOutput(input).names)
                if (name.startsWith(QLatin1String("thumbnails/")))
                    thumbnails << name;
            found = outputlist::survey(out.path(), thumbnails, {}, album, false);
        });
        if (!outputlist::askToReplace(out.path(), found))
            return BuildEnd::Cancelled;
        batch.emplace(out.path());
        // A list that cannot be kept now is written whole at the end.
        (void)journal.begin(out.path(), *batch, album, found.approved());
    }
    // The thumbnails join the folder's list of files, however the run ends:
    // the next build removes those of photos the album no longer has. The
    // run itself removes nothing, since it writes no page.
    struct Listed {
        std::optional<filewriter::Batch>& batch;
        outputlist::Journal& journal;
        QString folder;
        outputlist::AlbumMark album;
        bool done = false;
        // A list that cannot be written (a folder that took the thumbnails
        // but no further file) is not shown: the thumbnails stay where they
        // are, and the next build that writes them lists them again.
        void now()
        {
            if (batch && !std::exchange(done, true)) {
                journal.end();
                if (const QString message = outputlist::refusedMessage(journal.refused()); !message.isEmpty())
                    fw::Dialogs::get().message(message);
                const QStringList written = batch->written();
                // A list brought with the folder may be long: read on a
                // worker while the run's workers are there.
                imagework::served([&] { (void)outputlist::settle(folder, written, album); });
            }
        }
        ~Listed()
        {
            try {
                now();
            } catch (...) {
                // A destructor must not throw; as above.
            }
        }
    } listed{batch, journal, GetFolderItemModule::GetFolderItemFromAbsolutePath(m.OutField).path(), album};
    // A fresh run: its own three messages, and a cancel left from an earlier
    // build does not stop it.
    startFailureCount();
    vars.cancelEverything = false;
    BuildView* win = view();
    try {
        if (win) {
            win->progressPicture(QImage(), QSize());
            win->progressRange(0, 0);
            win->progressShow();
            win->progressDetail(QStringLiteral("Creating Thumbnail file in Thumbnail Folder"));
            win->progressRefresh();
            win->updateOrderBox();
        }
        folderCreateThumbnails();
        if (win) {
            win->progressRange(0, 100);
            win->progressRefresh();
        }
        // The pictures are decoded ahead on the workers, as in a build; the
        // interface gets its turn between images, so Cancel is heard.
        imagework::Pipeline pixelWork;
        const imagework::Pipeline::Current current(pixelWork);
        const int n = int(m.contents.size());
        for (int i = 0; i < n; ++i) {
            ImgCreateThumbnail(i);
            yield();
            if (vars.cancelEverything) {
                if (win)
                    win->progressHide();
                listed.now();
                return BuildEnd::Cancelled;
            }
        }
        if (win)
            win->progressHide();
        const FolderItem out = GetFolderItemModule::GetFolderItemFromAbsolutePath(m.OutField);
        const FolderItem thumbs = out.Child(QStringLiteral("thumbnails"));
        if (out.isNull() || thumbs.isNull())
            throw fw::Failure("no output folder");
        // Listed before the sync, which then takes the list along.
        listed.now();
        if (const filewriter::Result synced = batch ? batch->finish() : filewriter::Result{true, {}}; !synced) {
            fw::Dialogs::get().message(QStringLiteral("The thumbnails could not be saved to the disk:") + cr
                                       + synced.error);
            return BuildEnd::Failed;
        }
        fw::Dialogs::get().openFileInApp(thumbs.path());
        return BuildEnd::Completed;
    } catch (...) {
        if (win)
            win->progressHide();
        fw::Dialogs::get().message(QStringLiteral("Error in Create Thumbnails Only"));
        return BuildEnd::Failed;
    }
}

} // namespace builder
