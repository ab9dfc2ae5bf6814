/*
 * Does the per-entry work of the thumbnails-only run. thumbJob fills a job that asks for a
 * thumbnail only, and thumbJobFor lets the pipeline's workers prepare later entries ahead.
 * thumbPixelWork takes the result from the current pipeline, or runs the job here when no pipeline
 * is installed. ImgCreateThumbnail resolves the source and takes either a movie's first frame or
 * the pipeline result. It then records the picture's size and writes through WriteThumbnail,
 * reporting failures per entry instead of letting them escape.
 */
#include "builder/thumbnailsonly.h"

#include <QDateTime>
#include <QFileInfo>

#include "builder/builderrors.h"
#include "builder/outputfolder.h"
#include "builder/buildview.h"
#include "builder/imagepipeline.h"
#include "builder/imgscale.h"
#include "builder/moviesteps.h"
#include "builder/stages.h"
#include "builder/thumbnail.h"
#include "framework/guard.h"
#include "framework/numbers.h"
#include "pages/navbar.h"
#include "platform/movie.h"
#include "platform/picture.h"
#include "settings/albummodel.h"
#include "settings/albumview.h"
#include "settings/appstate.h"
#include "settings/colonpath.h"
#include "settings/vars.h"

namespace {

FolderItem thumbnailsFolder()
{
    // The folder is resolved from OutField at each call, not cached.
    const FolderItem out = GetFolderItemModule::GetFolderItemFromAbsolutePath(albumModel.OutField);
    return out.Child(QStringLiteral("thumbnails"));
}

// The pixel work of entry `index`'s thumbnail: no full-size image.
void thumbJob(const FolderItem& source, int index, imagework::Job& job)
{
    const QFileInfo info(source.path());
    // Resetting the job first keeps fields from an earlier job from carrying over.
    job = {};
    job.path = source.path();
    job.size = info.size();
    job.modified = info.lastModified().toMSecsSinceEpoch();
    job.jpegReader = readsAsJpeg(source);
    job.turn = turnOf(vars.rotation.value(index));
    job.full = imagework::FullImage::None;
    job.thumbSize = fw::intAtStart(vars.ThumbField);
    job.thumbMode = vars.TmbHtWdMax;
    job.thumbBox = vars.ThumbBox;
    // The target uses the published name, the same name ImgCreateThumbnail gives a picture's
    // thumbnail file.
    job.thumbTarget = thumbnailsFolder().Child(publishedPictureName(albumModel.contents.value(index))).path();
}

// The entries the workers read ahead: pictures present on disk.
bool thumbJobFor(int index, imagework::Job& job)
{
    const FolderItem source = GetFolderItemModule::GetFolderItemFromAbsolutePath(albumModel.paths.value(index));
    // Movies are left to ImgCreateThumbnail, which makes their thumbnail from the first frame.
    if (source.isNull() || !source.Exists() || IsaMovie(source))
        return false;
    thumbJob(source, index, job);
    return true;
}

// From the run's workers when it has some (decoded ahead), else here and now.
imagework::Result thumbPixelWork(int index, const imagework::Job& job)
{
    imagework::Pipeline* p = imagework::Pipeline::current();
    if (!p)
        return imagework::run(job);
    // Each call asks the workers to read ahead from this index up to the album's size. It then
    // waits for this index's result, calling yield while waiting so the interface keeps its turns.
    p->readAhead(index, int(albumModel.contents.size()), thumbJobFor);
    return p->take(index, job, [] { builder::yield(); });
}

} // namespace

namespace builder {

void folderCreateThumbnails()
{
    try {
        const FolderItem folder = thumbnailsFolder();
        // A failure thrown here or by the folder calls becomes one reported error, and the run
        // goes on.
        if (folder.isNull() || !realSubFolder(folder.Parent(), folder.Name()))
            throw fw::Failure("no thumbnails folder");
    } catch (...) {
        reportError(QStringLiteral("Invalid pathname! FolderCreatethumbnails"));
    }
}

void ImgCreateThumbnail(int index)
{
    const AlbumModel& m = albumModel;
    const QString name = m.contents.value(index);
    try {
        FolderItem source = GetFolderItemModule::GetFolderItemFromAbsolutePath(m.paths.value(index));
        // A missing source is looked for through the window, which may ask the user.
        const bool present = !source.isNull() && source.Exists();
        // When the window cannot find the source either, the entry is skipped without a message.
        if (!present && !(albumView() && albumView()->GetInfoCheckPath(source, index)))
            return;

        // The file layer refuses a name that would leave its folder.
        const FolderItem outFolder = GetFolderItemModule::GetFolderItemFromAbsolutePath(m.OutField);
        const bool movie = IsaMovie(source);
        // A movie's thumbnail is its first frame, named as the build names it.
        const FolderItem thumbFile =
            thumbnailsFolder().Child(movie ? name + QStringLiteral(".jpg") : publishedPictureName(name));
        // This throw lands in the catch below and becomes the entry's message.
        if (outFolder.isNull() || thumbFile.isNull())
            throw fw::Failure("no thumbnail file for this name");
        const QString rotation = vars.rotation.value(index);

        imagework::Result ready;
        imagework::Picture working;
        if (movie) {
            const QImage still = CreateIndMovie1stFrame(source, name, outFolder);
            if (still.isNull())
                throw fw::Failure("no first frame");
            working = imagework::Picture::of(picture::rotate(still, turnOf(rotation)));
        } else {
            imagework::Job job;
            thumbJob(source, index, job);
            ready = thumbPixelWork(index, job);
            // A file that cannot be read as a picture is reported like a missing object.
            if (!ready.read)
                throw fw::Failure("not a picture");
            working = ready.turned;
        }
        showImageProgress(index, QStringLiteral("Copying Image to Image Folder"));
        // tempWi and tempHe take the working picture's logical size only while ImgHeightBox is
        // off.
        if (!vars.ImgHeightBox) {
            vars.tempWi = working.logical.width();
            vars.tempHe = working.logical.height();
        }
        // For a movie, ready is still empty, so the movie call below passes no prepared image.
        const PreparedImage thumb{ready.thumb, ready.thumbJpeg, imagework::kThumbQuality, ready.thumbStaged.get()};
        WriteThumbnail(working, thumbFile, index, movie ? nullptr : &thumb);
        // When no file stands at the thumbnail name after the write, the entry gets this message
        // in addition to any from WriteThumbnail.
        if (!thumbFile.Exists())
            entryFailed(index, QStringLiteral("Problems making image ") + name
                                   + QStringLiteral(" Some or All of thumbnails were not made."));
    } catch (...) {
        entryFailed(index, QStringLiteral("Problems making image ") + name + appState.KCr
                               + QStringLiteral("Some or All of thumbnails were not made due to object not found."));
    }
}

} // namespace builder
