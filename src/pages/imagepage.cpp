#include "pages/imagepage.h"

#include <QFileInfo>

#include "builder/builderrors.h"
#include "builder/imagepipeline.h"
#include "builder/imgscale.h"
#include "builder/movie.h"
#include "builder/pagetext.h"
#include "builder/stages.h"
#include "builder/thumbnail.h"
#include "framework/guard.h"
#include "framework/numbers.h"
#include "ftp/wizsocketutils.h"
#include "pages/comments.h"
#include "pages/descmarkers.h"
#include "pages/entities.h"
#include "pages/headbody.h"
#include "pages/movieembed.h"
#include "pages/navbar.h"
#include "platform/filetypes.h"
#include "platform/picture.h"
#include "settings/albummodel.h"
#include "settings/albumview.h"
#include "settings/appstate.h"
#include "settings/vars.h"
#include "watermark/watervars.h"

namespace {

using imagework::Picture;

// ---- album entry helpers ----


bool fullSizeWatermark() { return vars.WaterMarkPop == 1 || vars.WaterMarkPop == 3; }

// A render that failed: the image is not written unmarked.
struct MarkFailed {
    QString messages;
};

// The picture with the album's watermark, its texts filled from `source`.
Picture watermarked(const Picture& picture, const FolderItem& source)
{
    QStringList messages;
    const QImage marked = WaterVarsModule::WaterMarkImg(picture.pixels, source, &messages);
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
    if (vars.ImgHeightBox) {
        job.full = imagework::FullImage::Scaled;
        job.imageSize = fw::intAtStart(vars.ImgHeightField);
        job.imageMode = vars.ImgHtWdMax;
    } else {
        job.full = savesByCopy(rotation, false) ? imagework::FullImage::None : imagework::FullImage::AsIs;
    }
    job.quality = effectiveImageQuality(vars.imageQuality);
    job.thumbSize = fw::intAtStart(vars.ThumbField);
    job.thumbMode = vars.TmbHtWdMax;
    job.thumbBox = vars.ThumbBox;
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

QString imagePageText(int index, const QString& name, const QString& description, const FolderItem& source,
                      const FolderItem& outputFolder)
{
    const AlbumModel& m = albumModel;
    const QString& CR = appState.KCr;
    // Escaped like the index pages' title: in a ".php" page a "<?php" in it
    // would run on the server.
    QString title = htmlEscape(vars.titleField);
    if (vars.TitleImgBox)
        title += htmlEscape(name);
    else
        title += QStringLiteral(" Picture ") + QString::number(index + 1) + QStringLiteral(" of ")
            + QString::number(m.contents.size());

    QString spacing;
    if (fw::decimalAtStart(vars.CellPad) > 0)
        spacing += QStringLiteral(" cellpadding=\"") + vars.CellPad + QLatin1Char('"');
    if (fw::decimalAtStart(vars.CellSpace) > 0)
        spacing += QStringLiteral(" cellspacing=\"") + vars.CellSpace + QLatin1Char('"');

    QString page;
    // The password gate comes first on every page, so an image page that
    // carries visitor comments is still behind it, and its exit() also stops
    // a comment posted without the password.
    page += vars.preprocessingText;
    if (vars.UserComments)
        page += PHPUserComments(outputFolder.Child(ImagePageName(name)));
    page += m.body1 + title + m.Body7;
    if (!vars.metaOnly)
        page += m.headHTML;
    if (vars.JSProtect) {
        // The message loses its line breaks and quotes, and the setting keeps
        // the cleaned text.
        for (QChar gone : {QChar(10), QChar(13), QChar(3), QChar(34), QChar('\'')})
            vars.JSRightClickMsg.remove(gone);
        page += ProtectionScript(vars.JSRightClickMsg);
    }
    page += m.body2 + m.BodyField + CR + m.body3;
    if (!vars.HeaderField.isEmpty())
        page += vars.hbody + QString(vars.HeaderField).replace(QLatin1Char('\r'), QLatin1String("<BR>"))
            + vars.hbodyend + CR;
    page += m.navHeader + m.body4 + CR;
    page += QStringLiteral("        <table align=\"center\"") + vars.tbBdr + spacing + QStringLiteral(">") + CR;
    page += QStringLiteral("        <tr>") + CR;
    page += QStringLiteral("           <td") + m.CellExtras1 + QStringLiteral(">") + CR;
    page += m.imgaln;
    if (IsaMovie(source)) {
        page += CreateIndMovieHTML(source, name, outputFolder);
    } else {
        page += QStringLiteral("         <img src=\"images/") + linkAttribute(name) + QStringLiteral("\" border=\"")
            + QString::number(vars.ImgBdrPop) + QStringLiteral("\" height=\"") + QString::number(vars.tempHe)
            + QStringLiteral("\" width=\"") + QString::number(vars.tempWi) + QStringLiteral("\" alt=\"")
            + htmlEscape(name) + QStringLiteral("\"> ") + CR;
    }
    page += m.ImgAlnEnd + QStringLiteral("</td>") + CR + QStringLiteral("        </tr>") + CR;
    if (vars.DescShowPop != 2 && !description.isEmpty() && m.DescriptionsFound) {
        page += QStringLiteral("        <tr>") + CR + QStringLiteral("        <td") + m.CellExtras1
            + QStringLiteral(">") + vars.rbody + description + vars.rbodyend + QStringLiteral("</td>") + CR
            + QStringLiteral("        </tr>") + CR;
    }
    page += QStringLiteral("        </table>") + m.body5;
    if (vars.UserComments)
        page += commentForm();
    if (!vars.FooterField.isEmpty())
        page += vars.fbody + QString(vars.FooterField).replace(QLatin1Char('\r'), QLatin1String("<BR>"))
            + vars.fbodyend + CR;
    page += m.navFooter + CR + m.body6;
    return page;
}

void imgCreate(int index, QString& description, const QString& name, int pageNumber)
{
    const AlbumModel& m = albumModel;
    try {
        navBar(index, pageNumber);

        FolderItem source = GetFolderItemModule::GetFolderItemFromAbsolutePath(m.paths.value(index));
        // A missing source is looked for through the window, which may ask the user.
        const bool present = !source.isNull() && source.Exists();
        if (!present && !(albumView() && albumView()->GetInfoCheckPath(source, index))) {
            builder::entryFailed(index, QStringLiteral("The image ") + name
                                            + QStringLiteral(" was not found; nothing was made for it."));
            return;
        }

        // The file layer refuses a name that would leave its folder.
        const FolderItem outFolder = GetFolderItemModule::GetFolderItemFromAbsolutePath(albumModel.OutField);
        const FolderItem imageFile = outFolder.Child(QStringLiteral("images")).Child(name);
        FolderItem thumbFile = outFolder.Child(QStringLiteral("thumbnails")).Child(name);
        if (outFolder.isNull() || imageFile.isNull() || thumbFile.isNull())
            throw fw::Failure("no output file for this name");

        const bool movie = IsaMovie(source);
        const QString rotation = vars.rotation.value(index);

        imagework::Result ready;
        Picture working;
        QSize asRead;
        if (movie) {
            if (!source.CopyFileTo(imageFile))
                throw fw::Failure("the movie could not be copied");
            const QImage still = CreateIndMovie1stFrame(source, name, outFolder);
            if (still.isNull())
                throw fw::Failure("no first frame");
            asRead = still.size();
            working = Picture::of(picture::rotate(still, turnOf(rotation)));
        } else {
            imagework::Job job;
            ready = jobFor(index, job) ? pixelWork(index, job) : imagework::Result{};
            if (!ready.read) {
                // Not a picture: nothing is made for it. One that declares
                // more pixels than any reader decodes is named as such.
                const QSize declared = picture::headerSize(source.path());
                if (declared.isValid() && !picture::withinPixelBound(declared))
                    builder::entryFailed(index, QStringLiteral("The picture ") + name + QStringLiteral(" has ")
                                                    + QString::number(declared.width()) + QStringLiteral(" x ")
                                                    + QString::number(declared.height())
                                                    + QStringLiteral(" pixels, more than an album takes (")
                                                    + QString::number(picture::kMaxPixels / 1000000)
                                                    + QStringLiteral(" megapixels)."));
                else
                    builder::entryFailed(index, QStringLiteral("The image ") + name
                                                    + QStringLiteral(" could not be read as a picture; nothing was made for it."));
                return;
            }
            asRead = ready.asRead;
            working = ready.turned;
        }
        const Picture unmarked = working;
        if (!movie && fullSizeWatermark())
            working = watermarked(working, source);

        const PreparedImage prepared{ready.image, ready.imageJpeg, effectiveImageQuality(vars.imageQuality)};
        const PreparedImage* usable = ready.image.isNull() ? nullptr : &prepared;
        if (movie) {
            thumbFile = outFolder.Child(QStringLiteral("thumbnails")).Child(name + QStringLiteral(".jpg"));
            if (thumbFile.isNull())
                throw fw::Failure("no thumbnail file for this name");
            // The movie itself was copied above, which is all the save does for one.
        } else if (!vars.ImgHeightBox) {
            SavePictures(source, imageFile, working, rotation, false, usable);
        } else {
            // The thumbnail is made from the picture just saved.
            working = Picture::of(Imgscale(working, name, index, usable));
        }
        WizSocketUtils.add(imageFile);
        showImageProgress(index, QStringLiteral("Copying Image to Image Folder"));

        // The thumbnail of "Both" is made from the picture already marked:
        // marking it again would double a see-through mark and frame it twice.
        Picture thumbSource = working;
        if (!movie && vars.WaterMarkPop == 1)
            thumbSource = unmarked;
        else if (!movie && vars.WaterMarkPop == 2)
            thumbSource = watermarked(working, source);
        // The page shows the image at the size written (framed when the
        // full-size image is); a movie's page shows its still's size.
        if (!vars.ImgHeightBox || movie) {
            vars.tempWi = working.logical.width();
            vars.tempHe = working.logical.height();
        }
        const bool pipelineThumb = !movie && vars.WaterMarkPop == 0;
        CreateThumbnail(thumbSource, thumbFile, index, pipelineThumb ? &ready.thumb : nullptr,
                        pipelineThumb ? &ready.thumbJpeg : nullptr);

        if (vars.JSPop == 1)
            return;
        QString text = InOption2(imageFile, index, vars.tempWi, vars.tempHe, asRead.width(), asRead.height());
        text.replace(QLatin1Char('\n'), QLatin1String("<BR>"));
        text.replace(QLatin1Char('\r'), QLatin1String("<BR>"));
        description = CreateNewDesc(index, text);

        const QString page = imagePageText(index, name, description, source, outFolder);
        showImageProgress(index, QStringLiteral("Creating html file for Image ") + QString::number(index + 1));
        const FolderItem pageFile = outFolder.Child(ImagePageName(name));
        if (!builder::writeTextFile(pageFile, ReplaceUmlate(page)))
            throw fw::Failure("the page could not be written");
        WizSocketUtils.add(pageFile);
        pageFile.setTypeAndCreator(vars.indextype1, vars.indexcreator);
    } catch (const MarkFailed& failed) {
        builder::reportError(QStringLiteral("Problems making image ") + m.contents.value(index) + appState.KCr
                             + failed.messages);
    } catch (...) {
        builder::entryFailed(index, QStringLiteral("Problems making image ") + m.contents.value(index) + appState.KCr
                                        + QStringLiteral("Some or All of thumbnails were not made due to object not found."));
    }
}
