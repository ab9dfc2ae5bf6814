/*
 * Sizes and writes an album entry's thumbnail. thumbnailSize applies the side rule and the box
 * rule to the source size. WriteThumbnail reuses a prepared image of exactly that size or
 * resamples the source, raises the album's largest thumbnail size, shows progress, encodes by the
 * file's name and writes the bytes. CreateThumbnail adds the file to the upload list only after a
 * successful write.
 */
#include "builder/thumbnail.h"


#include "builder/builderrors.h"
#include "builder/buildview.h"
#include "builder/imgscale.h"
#include "framework/controls.h"
#include "framework/guard.h"
#include "framework/numbers.h"
#include "ftp/wizsocketutils.h"
#include "platform/filewriter.h"
#include "platform/picture.h"
#include "settings/albummodel.h"
#include "settings/vars.h"

namespace {

int scaled(qint64 factor, qint64 numerator, qint64 denominator)
{
    // The product is taken in 64 bits so that s times a side cannot overflow. A denominator of 0
    // or less gives 0, which thumbnailSize turns into 200x200.
    return denominator > 0 ? int(double(factor * numerator) / double(denominator)) : 0;
}

} // namespace

QSize thumbnailSize(QSize source, int s, int mode, bool box)
{
    const qint64 W = source.width(), H = source.height();
    int tW = 0, tH = 0;
    if (box || mode == 2) {
        // A source of 400x100 with s 200 takes this branch: width 200, height 200*100/400 = 50.
        if (s < W && H < s) {
            tW = s;
            tH = scaled(s, H, W);
        } else if (W < s && H < s) {
            tW = int(W);
            tH = int(H);
        } else if (H > 0 && double(W) / double(H) > 1) {
            tW = s;
            tH = scaled(s, H, W);
        } else {
            tH = s;
            tW = scaled(s, W, H);
        }
    } else {
        if (mode == 0) {
            tH = s;
            tW = scaled(s, W, H);
        } else if (mode == 1) {
            tW = s;
            tH = scaled(s, H, W);
        }
        // The height rule never enlarges. With a height of 100 and s 200, a 300x100 source stays
        // 300x100.
        if (H < s && mode == 0) {
            tH = int(H);
            tW = scaled(H, W, H);
        }
        if (W < s && mode == 1) {
            tW = int(W);
            tH = scaled(W, H, W);
        }
    }
    // A side of 0 or less (an unknown side rule, a size of 0 or below) gives
    // the standard thumbnail size.
    if (tW <= 0 || tH <= 0)
        return {200, 200};
    return {tW, tH};
}

bool WriteThumbnail(const imagework::Picture& source, const FolderItem& file, int index,
                    const PreparedImage* ready)
{
    if (source.isNull())
        throw fw::Failure("no thumbnail source");
    const QSize size =
        thumbnailSize(source.logical, fw::intAtStart(vars.ThumbField), vars.TmbHtWdMax, vars.ThumbBox);
    // A prepared thumbnail stands in only when its size equals the computed size; any other size
    // means resampling the source.
    const bool useReady = ready && ready->image.size() == size;
    const QImage thumb = useReady ? ready->image : imagework::resampleServed(source.pixels, size);
    if (thumb.isNull())
        throw fw::Failure("no thumbnail picture");

    AlbumModel& m = albumModel;
    // These maxima only grow over the build.
    m.FMaxWidth = std::max(m.FMaxWidth, size.width());
    m.FMaxHeight = std::max(m.FMaxHeight, size.height());

    if (builder::BuildView* win = builder::view()) {
        win->progressDetail(QStringLiteral("Creating Thumbnail file in Thumbnail Folder"));
        win->progressRefresh();
        win->progressPicture(thumb, size);
    }

    // A thumbnail named ".png" holds PNG data, one named ".jpg" JPEG.
    const bool jpeg = file.isNull() || picture::namesJpeg(file.path());
    // Prepared JPEG bytes are reused only together with the prepared image, so the bytes written
    // always encode the image that was shown.
    const bool prepared = jpeg && useReady && !ready->jpeg.isEmpty();
    const QByteArray bytes = prepared ? ready->jpeg
                             : jpeg   ? picture::encodeJpeg(thumb, imagework::kThumbQuality)
                                      : picture::encodeForName(file.path(), thumb, imagework::kThumbQuality);
    // Only the writer's answer tells: an older thumbnail may still stand there.
    const bool saved = !file.isNull() && !bytes.isEmpty()
        && filewriter::write(file.path(), bytes, prepared ? ready->staged : nullptr).ok;
    // The failure is reported and returned rather than thrown, so the caller can go on to other
    // entries.
    if (!saved) {
        builder::entryFailed(index, QStringLiteral("Unable to create the JPEG thumbnail"));
        return false;
    }
    if (jpeg)
        file.setTypeAndCreator(QStringLiteral("JPEG"), QStringLiteral("ogle"));
    return true;
}

void CreateThumbnail(const imagework::Picture& source, const FolderItem& file, int index,
                     const PreparedImage* ready)
{
    // Only a thumbnail that was actually written goes on the upload list.
    if (WriteThumbnail(source, file, index, ready))
        WizSocketUtils.add(file);
}

void CreateThumbnail(const QImage& source, const FolderItem& file, int index)
{
    // With no prepared image, the source is always resampled.
    CreateThumbnail(imagework::Picture::of(source), file, index, nullptr);
}
