#include "builder/imagepipeline.h"

#include <QThread>
#include <QThreadPool>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <chrono>
#include <future>
#include <map>
#include <vector>

#include "builder/imgscale.h"
#include "builder/stages.h"
#include "builder/thumbnail.h"
#include "platform/picture.h"
#include "platform/picturememory.h"
#include "platform/resample.h"
#include "watermark/orientation.h"

namespace imagework {

namespace {

// The file's own size when its header gave one that the picture fits in,
// else the picture's size.
QSize sizeAsRead(QSize image, QSize header)
{
    if (image.isEmpty())
        return {};
    if (header.isValid() && header.width() >= image.width() && header.height() >= image.height())
        return header;
    return image;
}

} // namespace

QImage resample(const QImage& from, QSize size)
{
    if (from.isNull() || size.width() <= 0 || size.height() <= 0)
        return {};
    if (from.size() == size)
        return from;
    return picture::lanczos(from, size);
}

QImage readPicture(const QString& path, bool jpegReader, QSize atLeast, QSize* asRead)
{
    picture::Decode how;
    if (atLeast.isValid())
        how.atLeast = [atLeast](QSize) { return atLeast; };
    const QImage image = jpegReader ? picture::readJpeg(path, how) : picture::read(path, how);
    if (asRead)
        *asRead = sizeAsRead(image.size(), how.fileSize);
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

// The size to decode at for outputs of `need`. A DCT-reduced decode keeps
// little of the detail near its own pixel size, so the decoder stops at twice
// the output and the Lanczos filter makes the rest of the reduction: as sharp
// as a full decode, for about the cost of the smallest one.
QSize decodeSizeFor(QSize need)
{
    return need * 2;
}

} // namespace

QSize decodeAtLeast(const Job& job, QSize fileSize)
{
    if (job.pixelsOnly || job.full == FullImage::AsIs || !fileSize.isValid())
        return {};
    const QSize need = neededSize(job, turnedSize(fileSize, job.turn));
    return need.isValid() && !need.isEmpty() ? turnedSize(decodeSizeFor(need), job.turn) : QSize();
}

Result run(const Job& job, const std::atomic<bool>* stop, QImage* spare)
{
    const auto stopped = [stop] { return stop && stop->load(std::memory_order_relaxed); };
    Result r;
    picture::Decode how;
    how.stop = stop;
    if (spare)
        how.reuse = std::exchange(*spare, QImage());
    if (!job.pixelsOnly && job.full != FullImage::AsIs) {
        // The header is read once, by the decoder, which asks here how small
        // it may decode.
        how.atLeast = [&job](QSize header) { return decodeAtLeast(job, header); };
    }
    // A JPEG is turned as it is decoded: no second whole picture.
    how.turn = job.turn;
    how.margin = job.margin;
    QImage pixels = job.jpegReader ? picture::readJpeg(job.path, how) : picture::read(job.path, how);
    if (pixels.isNull() || stopped())
        return r;
    r.read = true;
    if (how.turned) {
        r.asRead = sizeAsRead(turnedSize(pixels.size(), job.turn), how.fileSize);
        r.turned = {std::exchange(pixels, QImage()), turnedSize(r.asRead, job.turn)};
    } else {
        r.asRead = sizeAsRead(pixels.size(), how.fileSize);
        r.turned = {job.turn ? picture::rotate(pixels, job.turn) : pixels, turnedSize(r.asRead, job.turn)};
    }
    // The decoded picture is given back once the job no longer needs it and
    // nothing else holds it (a turned copy is not: its sides are swapped).
    const auto giveBack = [spare](QImage& done) {
        QImage decoded = std::exchange(done, QImage());
        if (spare && spare->isNull() && decoded.isDetached())
            *spare = std::move(decoded);
    };
    giveBack(pixels);
    // A mirrored Exif orientation is undone here, where every output of the
    // picture (image, thumbnail, the watermark's working picture) comes from.
    mirrorBack(r.turned.pixels, exifMirror(job.path), job.turn);
    if (job.pixelsOnly || stopped())
        return stopped() ? Result{} : r;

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
    if (stopped())
        return {};
    if (!r.image.isNull())
        r.imageJpeg = picture::encodeJpeg(r.image, job.quality, stop);
    const QSize thumb = thumbnailSize(thumbSource.logical, job.thumbSize, job.thumbMode, job.thumbBox);
    r.thumb = resample(thumbSource.pixels, thumb);
    if (!r.thumb.isNull())
        r.thumbJpeg = picture::encodeJpeg(r.thumb, kThumbQuality, stop);
    if (stopped())
        return {};
    // Writing and syncing the files is slow too; done here, the build thread
    // only renames them when their turn comes. A result dropped unused takes
    // its temporary files with it.
    if (!job.imageTarget.isEmpty() && !r.imageJpeg.isEmpty())
        r.imageStaged = filewriter::stage(job.imageTarget, r.imageJpeg);
    if (!job.thumbTarget.isEmpty() && !r.thumbJpeg.isEmpty())
        r.thumbStaged = filewriter::stage(job.thumbTarget, r.thumbJpeg);
    if (stopped())
        return {};
    // A result waiting for its turn keeps only the smallest picture the steps
    // still need: the decoded one is larger than either output.
    if (job.full == FullImage::Scaled) {
        giveBack(r.turned.pixels);
        r.turned.pixels = r.image;
    }
    return r;
}

namespace {

Pipeline* g_current = nullptr;

// Gives back what the build freed in the allocator's own heap.
void returnFreedMemory()
{
    picture::memory::release();
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

} // namespace

struct Pipeline::Impl {
    struct Slot {
        Job job;
        // Moved out when taken: a copy left in the shared state (which the
        // worker's task may still hold a moment) would keep a second
        // reference to the pictures, and the watermark could not draw into
        // them in place.
        std::future<Result> result;
    };
    // Pictures freed during the build leave their memory for the next ones.
    picture::memory::Keeping keeping;
    QThreadPool pool;
    // Told to the jobs started since the last clear; replaced on clear so later
    // jobs start afresh.
    std::shared_ptr<std::atomic<bool>> stop = std::make_shared<std::atomic<bool>>(false);
    std::map<int, Slot> pending;
    std::map<QString, QSize> headerSizes; // of the files read whole, by path
};

Pipeline::Pipeline() : d(std::make_unique<Impl>())
{
    d->pool.setMaxThreadCount(workers());
}

Pipeline::~Pipeline()
{
    if (g_current == this)
        g_current = nullptr;
    clear();
    d->pool.waitForDone();
    d.reset();
    returnFreedMemory();
}

Pipeline* Pipeline::current()
{
    return g_current;
}

Pipeline::Current::Current(Pipeline& pipeline) : previous_(g_current)
{
    g_current = &pipeline;
}

Pipeline::Current::~Current()
{
    g_current = previous_;
}

int Pipeline::workers() const
{
    return std::max(1, QThread::idealThreadCount());
}

int Pipeline::depth() const
{
    // A second round of entries beyond the ones in work, so the workers keep
    // busy while the build thread is held up (a slow sync, a long page): with
    // one entry of slack they stood idle then, and a build of 400 photos took
    // about a tenth longer. A waiting entry holds only its small pictures.
    return 2 * workers() + 1;
}

void Pipeline::readAhead(int from, int count, const std::function<bool(int, Job&)>& jobFor)
{
    qint64 wholeBytes = 0;
    int whole = 0;
    for (int ahead = from; ahead < count && ahead < from + depth(); ++ahead) {
        // An entry in work already is not asked about again: `take` compares
        // its job with the one wanted when its turn comes.
        const auto inWork = d->pending.find(ahead);
        Job job;
        if (inWork != d->pending.end())
            job = inWork->second.job;
        else if (!jobFor(ahead, job))
            continue;
        if (job.pixelsOnly || job.full == FullImage::AsIs) {
            // Whole pictures in work are held to a memory budget: of twelve
            // megapixels (48 MB each) two at a time, more of smaller ones.
            const qint64 bytes = wholePictureBytes(job);
            if (whole >= kWholePictureDepth || (whole > 0 && wholeBytes + bytes > kWholePictureBytes))
                break;
            ++whole;
            wholeBytes += bytes;
        }
        if (inWork == d->pending.end())
            prefetch(ahead, job);
    }
}

qint64 Pipeline::wholePictureBytes(const Job& job)
{
    auto it = d->headerSizes.find(job.path);
    if (it == d->headerSizes.end())
        it = d->headerSizes.emplace(job.path, picture::headerSize(job.path)).first;
    const QSize size = it->second;
    if (!size.isValid() || size.isEmpty())
        return kWholePictureBytes / 2; // not told by its header: counted as large
    return (qint64(size.width()) + 2 * job.margin) * (qint64(size.height()) + 2 * job.margin) * 4;
}

void Pipeline::prefetch(int position, const Job& job)
{
    auto it = d->pending.find(position);
    if (it != d->pending.end() && it->second.job == job)
        return;
    auto promise = std::make_shared<std::promise<Result>>();
    d->pending[position] = {job, promise->get_future()};
    d->pool.start([job, promise, stop = d->stop] {
        // The memory of pictures a job frees waits in picture::memory for the
        // next job's, on whichever worker it runs; the build's end frees it.
        try {
            promise->set_value(run(job, stop.get()));
        } catch (...) {
            promise->set_exception(std::current_exception());
        }
    });
}

Result Pipeline::take(int position, const Job& job, const std::function<void()>& serve)
{
    // Entries before this one are no longer wanted.
    d->pending.erase(d->pending.begin(), d->pending.lower_bound(position));
    prefetch(position, job);
    auto it = d->pending.find(position);
    std::future<Result> result = std::move(it->second.result);
    d->pending.erase(it);
    using namespace std::chrono_literals;
    while (result.wait_for(2ms) != std::future_status::ready) {
        if (serve)
            serve();
    }
    try {
        return result.get();
    } catch (...) {
        // Do the work again here, where a failure reaches the build's reporting.
        return run(job);
    }
}

void Pipeline::aside(const std::function<void()>& work, const std::function<void()>& serve)
{
    aside(std::vector<std::function<void()>>{work}, serve);
}

void Pipeline::aside(const std::vector<std::function<void()>>& works, const std::function<void()>& serve)
{
    std::vector<std::future<void>> done;
    for (const std::function<void()>& work : works) {
        auto promise = std::make_shared<std::promise<void>>();
        done.push_back(promise->get_future());
        // Ahead of the queued read-ahead: the build waits for these.
        d->pool.start(
            [work, promise] {
                try {
                    work();
                    promise->set_value();
                } catch (...) {
                    promise->set_exception(std::current_exception());
                }
            },
            1);
    }
    using namespace std::chrono_literals;
    try {
        for (std::future<void>& f : done)
            while (f.wait_for(2ms) != std::future_status::ready) {
                if (serve)
                    serve();
            }
    } catch (...) {
        // The works may refer to the caller's locals: they must end first.
        for (std::future<void>& f : done)
            f.wait();
        throw;
    }
    for (std::future<void>& f : done)
        f.get();
}

void served(const std::function<void()>& work)
{
    if (Pipeline* p = Pipeline::current())
        p->aside(work, [] { builder::yield(); });
    else
        work();
}

namespace {

// Small pictures are quicker to work here than to hand over.
bool worthHandingOver(const QImage& picture)
{
    return Pipeline::current() && qint64(picture.width()) * picture.height() >= 1000000;
}

} // namespace

QImage resampleServed(const QImage& from, QSize size)
{
    if (!worthHandingOver(from) || from.size() == size)
        return resample(from, size);
    // A whole picture the build waits for is worked on every worker at once,
    // a band of rows each.
    return picture::lanczos(from, size, [](int count, const std::function<void(int)>& band) {
        std::vector<std::function<void()>> works;
        for (int k = 0; k < count; ++k)
            works.push_back([&band, k] { band(k); });
        Pipeline::current()->aside(works, [] { builder::yield(); });
    });
}

QByteArray encodeServed(const QImage& picture, int quality)
{
    if (!worthHandingOver(picture))
        return picture::encodeJpeg(picture, quality);
    QByteArray out;
    served([&] { out = picture::encodeJpeg(picture, quality); });
    return out;
}

void Pipeline::clear()
{
    d->stop->store(true);
    d->stop = std::make_shared<std::atomic<bool>>(false);
    d->pool.clear();
    d->pending.clear();
}

} // namespace imagework
