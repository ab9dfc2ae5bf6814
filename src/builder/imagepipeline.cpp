#include "builder/imagepipeline.h"

#include <QThread>
#include <QThreadPool>

#include <future>
#include <map>

#include "builder/imgscale.h"
#include "builder/thumbnail.h"
#include "platform/picture.h"

namespace imagework {

QImage resample(const QImage& from, QSize size)
{
    if (from.isNull() || size.width() <= 0 || size.height() <= 0)
        return {};
    if (from.size() == size)
        return from;
    QImage out = from.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (out.format() != QImage::Format_RGB32 && !out.hasAlphaChannel())
        out = out.convertToFormat(QImage::Format_RGB32);
    return out;
}

QImage readPicture(const QString& path, bool jpegReader, QSize atLeast, QSize* asRead)
{
    QSize header;
    if (atLeast.isValid())
        header = picture::headerSize(path);
    // Without the file's own size a reduced decode could not be undone.
    if (!header.isValid())
        atLeast = QSize();
    const QImage image = jpegReader ? picture::readJpeg(path, atLeast) : picture::read(path, atLeast);
    if (asRead) {
        if (image.isNull())
            *asRead = QSize();
        else if (header.isValid() && header.width() >= image.width() && header.height() >= image.height())
            *asRead = header;
        else
            *asRead = image.size();
    }
    return image;
}

namespace {

QSize turnedSize(QSize size, int turn)
{
    return turn % 180 == 90 ? size.transposed() : size;
}

QSize atLeastOf(QSize a, QSize b)
{
    if (!a.isValid() || a.isEmpty())
        return b;
    if (!b.isValid() || b.isEmpty())
        return a;
    return a.expandedTo(b);
}

// The smallest picture (turned) the job's outputs can be made from, or an
// invalid size when the whole picture is needed.
QSize neededSize(const Job& job, QSize turned)
{
    if (job.pixelsOnly || job.full == FullImage::AsIs)
        return {};
    if (job.full == FullImage::Scaled) {
        const QSize target = imageTargetSize(turned, job.imageSize, job.imageMode);
        if (target.isEmpty())
            return {};
        return atLeastOf(target, thumbnailSize(target, job.thumbSize, job.thumbMode, job.thumbBox));
    }
    return thumbnailSize(turned, job.thumbSize, job.thumbMode, job.thumbBox);
}

} // namespace

Result run(const Job& job)
{
    Result r;
    QSize atLeast;
    if (!job.pixelsOnly && job.full != FullImage::AsIs) {
        const QSize header = picture::headerSize(job.path);
        if (header.isValid()) {
            const QSize need = neededSize(job, turnedSize(header, job.turn));
            if (need.isValid() && !need.isEmpty())
                atLeast = turnedSize(need, job.turn);
        }
    }
    QSize asRead;
    QImage pixels = readPicture(job.path, job.jpegReader, atLeast, &asRead);
    if (pixels.isNull())
        return r;
    r.read = true;
    r.asRead = asRead;
    r.turned = {job.turn ? picture::rotate(pixels, job.turn) : pixels, turnedSize(asRead, job.turn)};
    pixels = QImage();
    if (job.pixelsOnly)
        return r;

    Picture thumbSource = r.turned;
    if (job.full == FullImage::Scaled) {
        const QSize target = imageTargetSize(r.turned.logical, job.imageSize, job.imageMode);
        r.image = resample(r.turned.pixels, target);
        if (r.image.isNull())
            return r; // no full-size picture, so no thumbnail either
        thumbSource = Picture::of(r.image);
    } else if (job.full == FullImage::AsIs) {
        r.image = r.turned.pixels;
    }
    if (!r.image.isNull())
        r.imageJpeg = picture::encodeJpeg(r.image, job.quality);
    const QSize thumb = thumbnailSize(thumbSource.logical, job.thumbSize, job.thumbMode, job.thumbBox);
    r.thumb = resample(thumbSource.pixels, thumb);
    if (!r.thumb.isNull())
        r.thumbJpeg = picture::encodeJpeg(r.thumb, kThumbQuality);
    return r;
}

struct Pipeline::Impl {
    struct Slot {
        Job job;
        std::shared_future<Result> result;
    };
    QThreadPool pool;
    std::map<int, Slot> pending;
};

Pipeline::Pipeline() : d(std::make_unique<Impl>())
{
    d->pool.setMaxThreadCount(depth());
}

Pipeline::~Pipeline()
{
    d->pending.clear();
    d->pool.waitForDone();
}

int Pipeline::depth() const
{
    return std::clamp(QThread::idealThreadCount() - 1, 1, 6);
}

void Pipeline::prefetch(int position, const Job& job)
{
    auto it = d->pending.find(position);
    if (it != d->pending.end() && it->second.job == job)
        return;
    auto promise = std::make_shared<std::promise<Result>>();
    d->pending[position] = {job, promise->get_future().share()};
    d->pool.start([job, promise] {
        try {
            promise->set_value(run(job));
        } catch (...) {
            promise->set_exception(std::current_exception());
        }
    });
}

Result Pipeline::take(int position, const Job& job)
{
    // Entries before this one are no longer wanted.
    d->pending.erase(d->pending.begin(), d->pending.lower_bound(position));
    auto it = d->pending.find(position);
    if (it != d->pending.end()) {
        Impl::Slot slot = std::move(it->second);
        d->pending.erase(it);
        if (slot.job == job) {
            try {
                return slot.result.get();
            } catch (...) {
                // Fall through and do the work here, where failures are reported.
            }
        }
    }
    return run(job);
}

void Pipeline::clear()
{
    d->pending.clear();
}

} // namespace imagework
