/*
 * Produces each album entry's full-size output image. Imgscale finds the source, the output folder
 * and the "images/<name>" target, sizes the picture with imageTargetSize, and either reuses a
 * pipeline-prepared image of exactly that size or resamples one. It then hands the result to
 * SavePictures. SavePictures copies movies, copies unchanged sources when savesByCopy allows it,
 * and otherwise writes prepared or freshly encoded bytes, making up to kWriteAttempts tries. On
 * success it applies the watermark editor's file date and comment. State is shared through vars
 * (imageQuality, tempWi/tempHe, stdwidth/stdHeight) and albumModel, and errors are reported per
 * entry where the entry can be found.
 */
#include "builder/imgscale.h"

#include <QFile>

#include "builder/builderrors.h"
#include "builder/buildview.h"
#include "framework/guard.h"
#include "framework/numbers.h"
#include "pages/navbar.h"
#include "platform/fileread.h"
#include "platform/filetypes.h"
#include "platform/filewriter.h"
#include "platform/movie.h"
#include "platform/picture.h"
#include "platform/picturedata.h"
#include "settings/albummodel.h"
#include "settings/appstate.h"
#include "settings/vars.h"
#include "settings/watervars.h"

namespace {

// How often a write whose file does not appear is tried in all.
constexpr int kWriteAttempts = 2;

int albumCount()
{
    return int(albumModel.contents.size());
}

// Each setting is guarded by its own checkbox and is applied only after a successful write or
// copy.
void applyFileSettings(const FolderItem& output)
{
    // Linux keeps no settable creation date, so that box has nothing to set.
    if (WaterVars.nonvisual_modifiedbox) {
        const QDateTime when = WaterVarsModule::nonvisualDate(WaterVars.nonvisual_modified);
        // A date that does not parse leaves the file's own modification time in place.
        if (when.isValid())
            output.setModificationDate(when);
    }
    if (WaterVars.nonvisual_commentbox)
        output.setComment(WaterVars.nonvisual_comment);
}

// Reports an output image that could not be made, counting its entry (found
// by its output name).
void reportUnsaved(const FolderItem& source, const FolderItem& output, const QString& message = {})
{
    const QString text = message.isEmpty() ? QStringLiteral("Unable to create the JPEG image ") + source.Name()
                                           : message;
    // The output may be published under a name of its own.
    const QStringList& names = albumModel.contents;
    // The literal entry name is tried first. Only when no entry has that name does the loop look
    // for the first entry whose published name equals the output's name.
    int index = int(names.indexOf(output.Name()));
    for (int k = 0; index < 0 && k < names.size(); ++k)
        if (publishedPictureName(names[k]) == output.Name())
            index = k;
    // An output that matches no entry becomes a general error instead of being counted against an
    // entry.
    if (index >= 0)
        builder::entryFailed(index, text);
    else
        builder::reportError(text);
}

} // namespace

QSize imageTargetSize(QSize source, int s, int mode)
{
    // The sides are widened to 64 bits so that s * W cannot overflow int for very large pictures.
    const qint64 W = source.width(), H = source.height();
    // A zero or negative side gives 0 x 0, which Imgscale treats as a failure.
    if (W <= 0 || H <= 0)
        return {0, 0};
    const auto byHeight = [&] { return QSize(int(double(s * W) / double(H)), s); };
    const auto byWidth = [&] { return QSize(s, int(double(s * H) / double(W))); };
    // With source 3000x2000 and s = 600, mode 0 gives 900x600 and mode 1 gives 600x400. Mode 2
    // sees a ratio of 1.5 > 1 and takes the width rule, giving 600x400.
    switch (mode) {
    // Mode 0 checks only the height, so a 900x400 source with s = 600 comes back unchanged.
    case 0: return H < s ? source : byHeight();
    case 1: return W < s ? source : byWidth();
    case 2:
        if (W < s && H < s)
            return source;
        // A square picture has a ratio of exactly 1, so it takes the height rule.
        return double(W) / double(H) > 1 ? byWidth() : byHeight();
    default: return {0, 0};
    }
}

int turnOf(const QString& rotation)
{
    if (rotation == QLatin1String("1"))
        return 90;
    if (rotation == QLatin1String("2"))
        return 180;
    if (rotation == QLatin1String("3"))
        return 270;
    return 0;
}

bool readsAsJpeg(const FolderItem& source)
{
    // With quick at 0 every source goes to the JPEG reader; otherwise only files whose detected
    // type is image/jpeg, compared case-insensitively.
    return appState.quick == 0
        || FileTypes::typeOf(source).compare(QLatin1String("image/jpeg"), Qt::CaseInsensitive) == 0;
}

void showImageProgress(int index, const QString& action)
{
    // The bar runs from 0 at the first entry to 100 at the last: with 5 entries, index 2 shows
    // 2*100/4 = 50.
    const int count = albumCount();
    builder::BuildView* win = builder::view();
    if (!win)
        return;
    win->progressText(QStringLiteral("File #") + QString::number(index + 1) + QStringLiteral(" of ")
                      + QString::number(count));
    win->progressDetail(action);
    // A single entry has nothing to divide by: it is the whole run.
    win->progressValue(count > 1 ? int(double(index) * 100.0 / double(count - 1)) : 100);
    win->progressRefresh();
}

int effectiveImageQuality(int quality)
{
    // Only values below 25 are raised: 10 becomes 60, while 25 stays 25.
    return quality < 25 ? 60 : quality;
}

bool savesByCopy(const FolderItem& source, const QString& rotation, bool force)
{
    // Every condition must hold. A rotation other than "0", force, or watermark modes 1 or 3
    // always lead to re-encoding.
    return vars.FileCopy && rotation == QLatin1String("0") && !force && vars.WaterMarkPop != 1
        && vars.WaterMarkPop != 3 && showsInBrowser(source);
}

bool showsInBrowser(const FolderItem& source)
{
    QFile f;
    if (source.isNull() || !fileread::open(f, source.path()))
        return false;
    // Only the first 8 bytes are inspected through peek. A null source or a failed open counts as
    // not showable, so the picture gets re-encoded.
    return picturedata::isWebFormat(f.peek(8));
}

QImage Imgscale(const imagework::Picture& picture, const QString& name, int i, const PreparedImage* ready)
{
    QImage written;
    try {
        AlbumModel& m = albumModel;
        const FolderItem source = GetFolderItemModule::GetFolderItemFromAbsolutePath(m.paths.value(i));
        const FolderItem outFolder = GetFolderItemModule::GetFolderItemFromAbsolutePath(albumModel.OutField);
        const FolderItem output = outFolder.Child(QStringLiteral("images")).Child(name);
        // Any throw in this block is caught below and reported against entry i, and the function
        // returns a null image.
        if (outFolder.isNull() || output.isNull())
            throw fw::Failure("no output file");

        showImageProgress(i, QStringLiteral("Scaling and creating image"));
        if (picture.isNull())
            throw fw::Failure("no picture");
        // The image size is the leading integer of ImgHeightField.
        const int s = fw::intAtStart(vars.ImgHeightField);
        // In longer-side mode, both standard dimensions take the same size s.
        if (vars.ImgHtWdMax == 2)
            vars.stdwidth = vars.stdHeight = s;
        const QSize target = imageTargetSize(picture.logical, s, vars.ImgHtWdMax);

        if (builder::BuildView* win = builder::view()) {
            win->progressDetail(QStringLiteral("Creating Image file in image Folder"));
            win->progressRefresh();
        }

        if (target.width() <= 0 || target.height() <= 0)
            throw fw::Failure("no target size");
        PreparedImage made;
        // The prepared image is reused only on an exact size match; otherwise the picture's own
        // pixels are resampled to the target.
        if (ready && ready->image.size() == target) {
            made = *ready;
        } else {
            made.image = imagework::resampleServed(picture.pixels, target);
            if (made.image.isNull())
                throw fw::Failure("scaling failed");
        }
        // These are set before saving so the sizes are in place while SavePictures runs.
        vars.tempHe = target.height();
        vars.tempWi = target.width();
        // force is true here, so the source is never copied unchanged. A write failure inside
        // SavePictures is reported there and does not make this return null.
        SavePictures(source, output, imagework::Picture::of(made.image), vars.rotation.value(i), true, &made);
        written = made.image;
    } catch (...) {
        builder::entryFailed(i, QStringLiteral("Problems making image ") + albumModel.contents.value(i)
                                    + QStringLiteral(" Some or All of thumbnails were not made"));
        return {};
    }
    return written;
}

void Imgscale(const QImage& picture, const QString& name, int index)
{
    Imgscale(imagework::Picture::of(picture), name, index, nullptr);
}

void SavePictures(const FolderItem& source, const FolderItem& output, const imagework::Picture& picture,
                  const QString& rotation, bool force, const PreparedImage* ready)
{
    try {
        // A null source is only reported and the save goes on. A null output is reported and then
        // aborts into the catch, which reports it again.
        if (source.isNull())
            builder::reportError(QStringLiteral("f = empty"));
        if (output.isNull())
            builder::reportError(QStringLiteral("p = empty"));
        if (output.isNull())
            throw fw::Failure("no output file");

        // Movies are copied whatever the rotation or force flag.
        if (IsaMovie(source)) {
            if (!source.CopyFileTo(output))
                throw fw::Failure("the movie could not be copied");
            return;
        }
        // The adjusted quality is stored back, so the comparison with ready->quality below uses
        // it.
        vars.imageQuality = effectiveImageQuality(vars.imageQuality);

        // The writer's own answer tells whether the file was made: after a
        // failed write an older file of that name may still stand there.
        for (int attempt = 1;; ++attempt) {
            bool ok;
            if (savesByCopy(source, rotation, force)) {
                ok = source.CopyFileTo(output);
            } else {
                // The bytes are what the name says: a ".png" entry (file copying
                // keeps the source's name) is written as PNG, any other as JPEG
                // (the image step publishes a picture browsers cannot show
                // under a ".jpg" name).
                const bool jpeg = picture::namesJpeg(output.path());
                // Prepared bytes are used only for a JPEG output, when they were encoded at the
                // current quality and are not empty.
                if (jpeg && ready && ready->quality == vars.imageQuality && !ready->jpeg.isEmpty()) {
                    ok = filewriter::write(output.path(), ready->jpeg, ready->staged).ok;
                } else {
                    // Fresh encoding needs pixels at the picture's full logical size. A smaller
                    // picture throws and ends in the "Error in Save Picture" report.
                    if (picture.pixels.size() != picture.logical)
                        throw fw::Failure("picture not at its full size");
                    const QByteArray bytes = jpeg ? imagework::encodeServed(picture.pixels, vars.imageQuality)
                                                  : picture::encodeForName(output.path(), picture.pixels,
                                                                           vars.imageQuality);
                    // An empty encoding counts as a failed attempt, the same as a failed write.
                    ok = !bytes.isEmpty() && filewriter::write(output.path(), bytes).ok;
                }
                if (ok && jpeg)
                    output.setTypeAndCreator(QStringLiteral("JPEG"), QStringLiteral("ogle"));
            }
            if (ok) {
                applyFileSettings(output);
                return;
            }
            // A failed write says nothing about the readers: the program keeps
            // reading every kind of picture and movie, in this build and the next.
            if (attempt >= kWriteAttempts) {
                reportUnsaved(source, output);
                return;
            }
        }
    } catch (...) {
        reportUnsaved(source, output, QStringLiteral("Error in Save Picture"));
    }
}

void SavePictures(const FolderItem& source, const FolderItem& output, const QImage& picture,
                  const QString& rotation, bool force)
{
    SavePictures(source, output, imagework::Picture::of(picture), rotation, force, nullptr);
}

QString ChangeFileSuffix(int i)
{
    try {
        const QStringList& contents = albumModel.contents;
        // An empty album returns an empty name without any report. An index outside the list is
        // reported and also returns empty.
        if (contents.isEmpty())
            return {};
        if (i < 0 || i >= contents.size())
            throw fw::Failure("no such entry");
        const QString name = contents.at(i);
        // The name is split at its first dot. With copying off, "beach.day.png" has extension
        // "day.png", which is not a JPEG one, so it becomes "beach.jpg".
        const qsizetype dot = name.indexOf(QLatin1Char('.'));
        const QString ext = dot < 0 ? name : name.mid(dot + 1);
        for (const char* jpeg : {"jpeg", "jpg", "jpe"})
            if (ext.compare(QLatin1String(jpeg), Qt::CaseInsensitive) == 0)
                return name;
        if (vars.FileCopy)
            return name;
        // A name with no dot gets ".jpg" appended, unless the whole name was itself a JPEG
        // extension.
        return dot < 0 ? name + QStringLiteral(".jpg") : name.left(dot + 1) + QStringLiteral("jpg");
    } catch (...) {
        builder::reportError(QStringLiteral("Error in ChangeFileSuffix"));
        return {};
    }
}
