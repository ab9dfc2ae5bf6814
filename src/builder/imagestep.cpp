#include "builder/imagestep.h"

#include <QFileInfo>

#include "builder/builderrors.h"
#include "builder/imagepipeline.h"
#include "builder/imgscale.h"
#include "builder/pagetext.h"
#include "builder/stages.h"
#include "builder/thumbnail.h"
#include "framework/guard.h"
#include "framework/numbers.h"
#include "ftp/wizsocketutils.h"
#include "pages/descmarkers.h"
#include "pages/entities.h"
#include "pages/imagepage.h"
#include "pages/navbar.h"
#include "platform/fileread.h"
#include "platform/filetypes.h"
#include "platform/movie.h"
#include "platform/picture.h"
#include "platform/pixelbound.h"
#include "settings/albummodel.h"
#include "settings/albumview.h"
#include "settings/appstate.h"
#include "settings/vars.h"
#include "settings/watervars.h"
#include "watermark/markrender.h"

namespace {

using imagework::Picture;

// ---- album entry helpers ----

bool fullSizeWatermark() { return vars.WaterMarkPop == 1 || vars.WaterMarkPop == 3; }

// A render that failed: the image is not written unmarked.
struct MarkFailed {
    QString messages;
};

// The picture with the album's watermark, its texts filled from `source`.
// A picture handed over as the only reference is marked in place.
Picture watermarked(Picture picture, const FolderItem& source)
{
    QStringList messages;
    // Drawn on the build's workers: a whole picture takes longer than the
    // interface may wait.
    const QImage marked =
        watermark::markWith(std::exchange(picture.pixels, QImage()), source, messages, imagework::served);
    if (marked.isNull())
        throw MarkFailed{messages.join(appState.KCr)};
    return Picture::of(marked);
}

// The pixel work of entry `index` as a job, or false when the entry is not
// one the workers can read ahead (a movie, a missing file).
bool jobFor(int index, imagework::Job& job)
{
    const AlbumModel& m = albumModel;
    const FolderItem source = GetFolderItemModule::GetFolderItemFromAbsolutePath(m.paths.value(index));
    if (source.isNull() || !source.Exists() || source.Directory() || IsaMovie(source))
        return false;
    const QFileInfo info(source.path());
    const QString rotation = vars.rotation.value(index);
    job = {};
    job.path = source.path();
    job.size = info.size();
    job.modified = info.lastModified().toMSecsSinceEpoch();
    job.jpegReader = readsAsJpeg(source);
    job.turn = turnOf(rotation);
    // The watermark renderer reads the settings, so it runs on the build thread.
    job.pixelsOnly = vars.WaterMarkPop >= 1 && vars.WaterMarkPop <= 3;
    // A frame round a marked full-size picture is drawn into room the decode
    // leaves round it (the see-through mode draws its own copy).
    if (fullSizeWatermark() && WaterVars.ShowFrame && !WaterVars.W1Type)
        job.margin = watermark::frameMargin(FrameVars);
    if (vars.ImgHeightBox) {
        job.full = imagework::FullImage::Scaled;
        job.imageSize = fw::intAtStart(vars.ImgHeightField);
        job.imageMode = vars.ImgHtWdMax;
    } else {
        job.full = savesByCopy(source, rotation, false) ? imagework::FullImage::None : imagework::FullImage::AsIs;
    }
    job.quality = effectiveImageQuality(vars.imageQuality);
    job.thumbSize = fw::intAtStart(vars.ThumbField);
    job.thumbMode = vars.TmbHtWdMax;
    job.thumbBox = vars.ThumbBox;
    // Where the image step writes them; a name the file layer refuses gets
    // no target, and the step reports it when its turn comes.
    const FolderItem out = GetFolderItemModule::GetFolderItemFromAbsolutePath(m.OutField);
    const QString name = publishedPictureName(m.contents.value(index));
    job.imageTarget = out.Child(QStringLiteral("images")).Child(name).path();
    job.thumbTarget = out.Child(QStringLiteral("thumbnails")).Child(name).path();
    return true;
}

// The pixel work of entry `index`, from the build's workers when it has some.
imagework::Result pixelWork(int index, const imagework::Job& job)
{
    imagework::Pipeline* p = imagework::Pipeline::current();
    if (!p)
        return imagework::run(job);
    // Read ahead from this entry on, so this one is in work too and the
    // interface thread only waits, serving its events, while it is made.
    p->readAhead(index, int(albumModel.contents.size()), jobFor);
    return p->take(index, job, [] { builder::yield(); });
}


} // namespace

namespace {

// The files album entry `name` is written to: a movie's copy under its name
// with its thumbnail's name ending ".jpg", a picture's under the name it is
// published under, which a browser shows. The file layer refuses a name that
// would leave its folder.
struct EntryFiles {
    FolderItem outFolder, imageFile, thumbFile;
};

EntryFiles outputFiles(const QString& name, bool movie)
{
    EntryFiles f;
    const QString published = movie ? name : publishedPictureName(name);
    f.outFolder = GetFolderItemModule::GetFolderItemFromAbsolutePath(albumModel.OutField);
    f.imageFile = f.outFolder.Child(QStringLiteral("images")).Child(published);
    f.thumbFile = f.outFolder.Child(QStringLiteral("thumbnails"))
                      .Child(movie ? name + QStringLiteral(".jpg") : published);
    if (f.outFolder.isNull() || f.imageFile.isNull() || f.thumbFile.isNull())
        throw fw::Failure("no output file for this name");
    return f;
}

// The source of entry `index`; a missing one is looked for through the
// window, which may ask the user. False (and said) when it stays missing.
bool sourceFound(int index, const QString& name, FolderItem& source)
{
    source = GetFolderItemModule::GetFolderItemFromAbsolutePath(albumModel.paths.value(index));
    const bool present = !source.isNull() && source.Exists();
    if (present || (albumView() && albumView()->GetInfoCheckPath(source, index)))
        return true;
    builder::entryFailed(index, QStringLiteral("The image ") + name
                                    + QStringLiteral(" was not found; nothing was made for it."));
    return false;
}

// True, said with the entry's name, when the source of entry `index` is no
// file (a pipe, a device, a folder): it is not opened.
bool refusedSource(int index, const QString& kind, const QString& name, const FolderItem& source)
{
    const QString why = fileread::refusal(source.path());
    if (why.isEmpty())
        return false;
    builder::entryFailed(index, QStringLiteral("The ") + kind + QLatin1Char(' ') + name + QStringLiteral(" was not read: ")
                                    + why + QStringLiteral("; it is not put into the album."));
    return true;
}

// A movie is copied as it is, and only after the movie library has opened
// it as a movie: a name alone (a link named "clip.mp4" to any file) puts
// nothing into the album. Its first frame, turned, stands in for its
// picture. False, said with the entry's name, when the file is not put into
// the album.
bool movieStill(int index, const FolderItem& source, const QString& name, const QString& rotation,
                const EntryFiles& files, QSize& asRead, Picture& still)
{
    if (refusedSource(index, QStringLiteral("movie"), name, source))
        return false;
    const QImage frame = appState.quick == 0 ? QImage() : movie::firstFrame(source.path());
    if (frame.isNull()) {
        builder::entryFailed(index, appState.quick == 0
                                        ? QStringLiteral("The movie ") + name
                                              + QStringLiteral(" needs the movie library; it is not put into the album.")
                                        : QStringLiteral("The file ") + name
                                              + QStringLiteral(" could not be opened as a movie; it is not put into the album."));
        return false;
    }
    if (!source.CopyFileTo(files.imageFile))
        throw fw::Failure("the movie could not be copied");
    asRead = frame.size();
    still = Picture::of(picture::rotate(frame, turnOf(rotation)));
    return true;
}

// The picture of entry `index` read (and scaled ahead) by the pixel work;
// false when it is not a picture, said with the reason.
bool pictureRead(int index, const QString& name, const FolderItem& source, imagework::Result& ready)
{
    imagework::Job job;
    ready = jobFor(index, job) ? pixelWork(index, job) : imagework::Result{};
    if (ready.read || refusedSource(index, QStringLiteral("image"), name, source))
        return ready.read;
    // One that declares more pixels than any reader decodes is named as such.
    const QString tooLarge = picture::overPixelBound(name, source.path());
    builder::entryFailed(index, !tooLarge.isEmpty()
                                    ? tooLarge
                                    : QStringLiteral("The image ") + name
                                          + QStringLiteral(" could not be read as a picture; nothing was made for it."));
    return false;
}

// The full-size image written (a movie's copy was made already); returns the
// picture the thumbnail is made from.
Picture saveFullImage(int index, const FolderItem& source, const FolderItem& imageFile,
                      const QString& rotation, const imagework::Result& ready, const Picture& working)
{
    const PreparedImage prepared{ready.image, ready.imageJpeg, effectiveImageQuality(vars.imageQuality),
                                 ready.imageStaged.get()};
    const PreparedImage* usable = ready.image.isNull() ? nullptr : &prepared;
    if (!vars.ImgHeightBox) {
        SavePictures(source, imageFile, working, rotation, false, usable);
        return working;
    }
    // The thumbnail is made from the picture just saved.
    return Picture::of(Imgscale(working, imageFile.Name(), index, usable));
}

// The thumbnail of "Both" is made from the picture already marked: marking
// it again would double a see-through mark and frame it twice.
Picture thumbnailSource(bool movie, const Picture& working, const Picture& unmarked, const FolderItem& source)
{
    if (!movie && vars.WaterMarkPop == 1)
        return unmarked;
    if (!movie && vars.WaterMarkPop == 2)
        return watermarked(working, source);
    return working;
}

// The entry's own page, with its description; `description` becomes the
// page's description text.
void writeImagePage(int index, const QString& name, const FolderItem& source, const EntryFiles& files, QSize asRead,
                    QString& description)
{
    QString text = InOption2(files.imageFile, index, vars.tempWi, vars.tempHe, asRead.width(), asRead.height());
    text.replace(QLatin1Char('\n'), QLatin1String("<BR>"));
    text.replace(QLatin1Char('\r'), QLatin1String("<BR>"));
    description = CreateNewDesc(index, text);

    const QString page = imagePageText(index, name, description, source, files.outFolder);
    showImageProgress(index, QStringLiteral("Creating html file for Image ") + QString::number(index + 1));
    const FolderItem pageFile = files.outFolder.Child(ImagePageName(name));
    if (!builder::writeTextFile(pageFile, ReplaceUmlate(page)))
        throw fw::Failure("the page could not be written");
    WizSocketUtils.add(pageFile);
    pageFile.setTypeAndCreator(vars.indextype1, vars.indexcreator);
}

} // namespace

void imgCreate(int index, QString& description, const QString& name, int pageNumber)
{
    const AlbumModel& m = albumModel;
    try {
        navBar(index, pageNumber);
        FolderItem source;
        if (!sourceFound(index, name, source))
            return;
        const bool movie = IsaMovie(source);
        const EntryFiles files = outputFiles(name, movie);
        const QString rotation = vars.rotation.value(index);

        imagework::Result ready;
        Picture working;
        QSize asRead;
        if (movie) {
            if (!movieStill(index, source, name, rotation, files, asRead, working))
                return;
        } else {
            // Reading the picture is where its scaling starts, and the longest
            // wait of the step: the window says so while it lasts.
            showImageProgress(index, QStringLiteral("Scaling and creating image"));
            if (!pictureRead(index, name, source, ready))
                return;
            asRead = ready.asRead;
            working = std::exchange(ready.turned, Picture());
        }
        // Only the full-size choice makes the thumbnail from the unmarked
        // picture; otherwise the picture is handed to the mark alone, which
        // then draws into it in place.
        const Picture unmarked = !movie && vars.WaterMarkPop == 1 ? working : Picture();
        if (!movie && fullSizeWatermark())
            working = watermarked(std::exchange(working, Picture()), source);
        if (!movie)
            working = saveFullImage(index, source, files.imageFile, rotation, ready, working);
        WizSocketUtils.add(files.imageFile);
        showImageProgress(index, QStringLiteral("Copying Image to Image Folder"));

        const Picture thumbSource = thumbnailSource(movie, working, unmarked, source);
        // The page shows the image at the size written (framed when the
        // full-size image is); a movie's page shows its still's size.
        if (!vars.ImgHeightBox || movie) {
            vars.tempWi = working.logical.width();
            vars.tempHe = working.logical.height();
        }
        const bool pipelineThumb = !movie && vars.WaterMarkPop == 0;
        const PreparedImage thumb{ready.thumb, ready.thumbJpeg, imagework::kThumbQuality, ready.thumbStaged.get()};
        CreateThumbnail(thumbSource, files.thumbFile, index, pipelineThumb ? &thumb : nullptr);

        if (vars.JSPop == 1)
            return;
        writeImagePage(index, name, source, files, asRead, description);
    } catch (const MarkFailed& failed) {
        builder::reportError(QStringLiteral("Problems making image ") + m.contents.value(index) + appState.KCr
                             + failed.messages);
    } catch (...) {
        builder::entryFailed(index, QStringLiteral("Problems making image ") + m.contents.value(index) + appState.KCr
                                        + QStringLiteral("Some or All of thumbnails were not made due to object not found."));
    }
}
