#include "builder/thumbnailsonly.h"

#include "builder/builderrors.h"
#include "builder/buildview.h"
#include "builder/imagepipeline.h"
#include "builder/imgscale.h"
#include "builder/movie.h"
#include "builder/thumbnail.h"
#include "framework/guard.h"
#include "framework/numbers.h"
#include "platform/picture.h"
#include "settings/albummodel.h"
#include "settings/albumview.h"
#include "settings/appstate.h"
#include "settings/colonpath.h"
#include "settings/vars.h"

namespace {

FolderItem thumbnailsFolder()
{
    const FolderItem out = GetFolderItemModule::GetFolderItemFromAbsolutePath(albumModel.OutField);
    return out.Child(QStringLiteral("thumbnails"));
}

} // namespace

namespace builder {

void folderCreateThumbnails()
{
    try {
        const FolderItem folder = thumbnailsFolder();
        if (folder.isNull() || !folder.CreateAsFolder())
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
        const int size = fw::intAtStart(vars.ThumbField);
        FolderItem source = GetFolderItemModule::GetFolderItemFromAbsolutePath(m.paths.value(index));
        // A missing source is looked for through the window, which may ask the user.
        const bool present = !source.isNull() && source.Exists();
        if (!present && !(albumView() && albumView()->GetInfoCheckPath(source, index)))
            return;

        // The file layer refuses a name that would leave its folder.
        const FolderItem outFolder = GetFolderItemModule::GetFolderItemFromAbsolutePath(m.OutField);
        const bool movie = IsaMovie(source);
        // A movie's thumbnail is its first frame, named as the build names it.
        const FolderItem thumbFile = thumbnailsFolder().Child(movie ? name + QStringLiteral(".jpg") : name);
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
            job.path = source.path();
            job.jpegReader = readsAsJpeg(source);
            job.turn = turnOf(rotation);
            job.full = imagework::FullImage::None;
            job.thumbSize = size;
            job.thumbMode = vars.TmbHtWdMax;
            job.thumbBox = vars.ThumbBox;
            ready = imagework::run(job);
            if (!ready.read)
                throw fw::Failure("not a picture");
            working = ready.turned;
        }
        showImageProgress(index, QStringLiteral("Copying Image to Image Folder"));
        if (!vars.ImgHeightBox) {
            vars.tempWi = working.logical.width();
            vars.tempHe = working.logical.height();
        }
        if (movie)
            WriteThumbnail(working, thumbFile, index, nullptr, nullptr);
        else
            WriteThumbnail(working, thumbFile, index, &ready.thumb, &ready.thumbJpeg);
        if (!thumbFile.Exists())
            entryFailed(index, QStringLiteral("Problems making image ") + name
                                   + QStringLiteral(" Some or All of thumbnails were not made."));
    } catch (...) {
        entryFailed(index, QStringLiteral("Problems making image ") + name + appState.KCr
                               + QStringLiteral("Some or All of thumbnails were not made due to object not found."));
    }
}

} // namespace builder
