// The pixel work of the album build (decode, turn, scale, encode) as pure
// functions over QImage, and the pipeline that runs it for the next few album
// entries on worker threads while the build thread writes files and pages in
// album order. Nothing here reads a global or touches a widget.
#pragma once
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "platform/filewriter.h"

namespace imagework {

// A picture whose pixels may be smaller than the size the album steps reason
// about: a JPEG decoded with DCT scaling keeps its file's size as `logical`.
struct Picture {
    QImage pixels;
    QSize logical;
    bool isNull() const { return pixels.isNull() || logical.isEmpty(); }
    static Picture of(const QImage& image) { return {image, image.size()}; }
};

// Resamples `from` to exactly `size` (the whole picture stretched).
QImage resample(const QImage& from, QSize size);

// Runs `work` on the build's workers while the event loop is served, so pixel
// work on a whole picture that the build thread cannot hand on ahead of time
// keeps the interface answering; here and now outside a build. A failure
// thrown by `work` is thrown here.
void served(const std::function<void()>& work);

// `resample` and `picture::encodeJpeg` through `served` when the picture is
// large enough to keep the interface waiting.
QImage resampleServed(const QImage& from, QSize size);
QByteArray encodeServed(const QImage& picture, int quality);

// What the full-size image of an entry needs from the pixels.
enum class FullImage {
    None,    // copied unchanged: only the thumbnail is made from the pixels
    AsIs,    // written as JPEG at its own size
    Scaled,  // scaled to the album's image size and written as JPEG
};

// Everything the pixel work of one entry depends on, taken from the album and
// the settings on the build thread.
struct Job {
    QString path;            // POSIX path of the source file
    qint64 size = 0;         // the file's length and modification time, so a
    qint64 modified = 0;     // file changed after its work began is read again
    bool jpegReader = false; // read with the JPEG reader only
    int turn = 0;            // counter-clockwise degrees: 0, 90, 180, 270
    bool pixelsOnly = false; // stop after reading and turning (watermark work follows)
    // Pixels of room round the turned picture for the frame the watermark
    // step draws in place (see picture::memory::blank); 0 for none.
    int margin = 0;
    FullImage full = FullImage::None;
    int imageSize = 0, imageMode = 2; // for Scaled
    int quality = 60;        // JPEG quality of the full-size image
    int thumbSize = 200, thumbMode = 0;
    bool thumbBox = false;
    // Where the build will write the encoded image and thumbnail (empty: not
    // known ahead). The worker writes and syncs them under temporary names
    // there, so the build thread has only to rename them.
    QString imageTarget, thumbTarget;

    bool operator==(const Job&) const = default;
};

struct Result {
    bool read = false;     // a picture came from the file
    QSize asRead;          // the file's size before turning
    Picture turned;        // the turned picture (pixels may be DCT-reduced)
    QImage image;          // the full-size output picture (AsIs, Scaled)
    QByteArray imageJpeg;  // `image` encoded at the job's quality
    QImage thumb;          // the thumbnail (when not pixelsOnly)
    QByteArray thumbJpeg;  // `thumb` encoded at quality 75
    // `imageJpeg` and `thumbJpeg` staged at the job's targets (null when not).
    std::shared_ptr<filewriter::Staged> imageStaged, thumbStaged;
};

// The JPEG quality of thumbnails.
constexpr int kThumbQuality = 75;

// Reads the picture of `path`, decoding a JPEG no larger than `atLeast` needs
// (in the file's orientation); `asRead` gets the file's own size.
QImage readPicture(const QString& path, bool jpegReader, QSize atLeast, QSize* asRead);

// The smallest size a job's picture of `fileSize` pixels (in the file's
// orientation) is decoded at; invalid when the whole picture is needed.
QSize decodeAtLeast(const Job& job, QSize fileSize);

// Runs the whole pixel work of one job; the turned picture of a photo whose
// Exif orientation is mirrored is mirrored back (exifMirror). Once `stop` is true the work ends
// early with an empty result. With `spare`, the decode writes into the
// memory of the picture held there when its size fits, and the job leaves
// its own decoded picture there when it is done with it.
Result run(const Job& job, const std::atomic<bool>* stop = nullptr, QImage* spare = nullptr);

// Runs jobs ahead of the build on worker threads, one per core, and hands
// their results back by album position. Results are only used when the job
// asked for equals the job that ran, so a change to the album between the two
// is worked again. The build owns one for its whole run: destroying it drops
// queued jobs, stops the running ones and frees every result, so nothing
// outlives the build that asked for it.
class Pipeline {
public:
    Pipeline();
    ~Pipeline();
    Pipeline(const Pipeline&) = delete;
    Pipeline& operator=(const Pipeline&) = delete;

    // The pipeline of the build in progress, or null outside a build.
    static Pipeline* current();
    // Makes `pipeline` the current one for its own lifetime.
    class Current {
    public:
        explicit Current(Pipeline& pipeline);
        ~Current();
        Current(const Current&) = delete;
        Current& operator=(const Current&) = delete;

    private:
        Pipeline* previous_;
    };

    // How many worker threads run jobs.
    int workers() const;
    // How many entries may be in work or waiting at once.
    int depth() const;
    // Starts the jobs of entries `from` .. `from + depth() - 1` that are not in
    // work yet; `jobFor` gives an entry's job, or false for one the workers do
    // not read (a movie, a missing file). Jobs that keep whole full-size
    // pictures are read at most `kWholePictureDepth` entries ahead and no more
    // than `kWholePictureBytes` of them (by their headers' sizes), so memory
    // stays within a few such pictures however long the album is.
    void readAhead(int from, int count, const std::function<bool(int, Job&)>& jobFor);
    // Starts `job` for `position` unless it is already in work.
    void prefetch(int position, const Job& job);
    // The result for `position`, started here when `job` was not already in
    // work. While it is not ready, `serve` is called every few milliseconds:
    // the event loop gets its turn there. The wait always ends with the
    // result, so an image once started is finished even when the build is
    // cancelled meanwhile; the build stops at its next test.
    Result take(int position, const Job& job, const std::function<void()>& serve);
    // Runs `work` on a worker, calling `serve` every few milliseconds until it
    // is done (for pixel work the build thread cannot hand on ahead of time).
    void aside(const std::function<void()>& work, const std::function<void()>& serve);
    // The same for several works at once, on as many workers.
    void aside(const std::vector<std::function<void()>>& works, const std::function<void()>& serve);
    // Drops every queued job and finished result; running jobs are told to stop
    // and finish into nothing.
    void clear();

    static constexpr int kWholePictureDepth = 3;
    // The most bytes of whole pictures in work at once (one picture always).
    static constexpr qint64 kWholePictureBytes = qint64(100) << 20;

private:
    qint64 wholePictureBytes(const Job& job);
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace imagework

// A picture already scaled and encoded on a worker thread, as the steps that
// write the album's files take it.
struct PreparedImage {
    QImage image;
    QByteArray jpeg;
    int quality = -1;                        // the quality `jpeg` was encoded at
    filewriter::Staged* staged = nullptr;    // `jpeg` staged at its target, if it was
};
