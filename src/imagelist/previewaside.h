// Previews too slow to decode on the interface thread (the edit panel's and
// the import windows'): decoded on workers of their own at the size shown,
// and shown when done if their window still shows that file.
#pragma once
#include <QImage>
#include <QSize>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

class QObject;
class QThreadPool;

namespace previewaside {

// A preview that cannot be decoded cheaply at its own small size (the
// formats decoded whole, a progressive JPEG) is decoded on a worker once the
// picture is larger than this: a file of a few hundred bytes can declare tens
// of megapixels, and the window would wait for its decode.
constexpr qint64 kInlineWholeDecodePixels = 1'000'000;

// True when the preview of the file at `path`, whose header declares `size`,
// is decoded aside: larger than kInlineWholeDecodePixels, decoded whole, and
// within the bound the readers take (a picture over it is refused from its
// header at once).
bool decodedAside(const QString& path, QSize size);

// The picture at `path` decoded at least at `atLeast` (JPEG alone unless
// `anyFormat`), stopping once `stop` is set. Safe on a worker.
QImage read(const QString& path, QSize atLeast, bool anyFormat, const std::atomic<bool>& stop);

// The size a picture of `own` size shows at in `room`: its own size when it
// fits, else made smaller to fit, its shape kept (at least 1 x 1); invalid
// for an invalid or empty `own`.
QSize fitted(QSize own, QSize room);

class Lane;

// Shows the picture at `path`, whose header declares `own`, at `shown`
// through `show`: decoded at once when that is cheap (decodedAside false),
// else a white stand-in of `shown` at once and the picture when the workers
// have decoded it, as Lane::start delivers (`window` is the one showing it).
// A file that does not decode shows as a null image. Decoded at the size
// shown, JPEG alone unless `anyFormat`.
void showAt(Lane& lane, QObject* window, const QString& path, QSize own, QSize shown, bool anyFormat,
            std::function<void(const QImage&)> show);

// The whole picture at `path` (own size `own`) for `take`: read at once when
// that is cheap, else read by the workers and handed over when done (as
// Lane::start delivers; a null image when it does not decode). True when it
// was taken at once.
bool readWhole(Lane& lane, QObject* window, const QString& path, QSize own, std::function<void(const QImage&)> take);

// The workers (two). Never Qt's global pool: Qt's raster painting and image
// conversions cut their work into pieces, run them on that pool and wait for
// them, so a decode of seconds queued there would hold every paint of every
// window until it ended. Two: a file shown after another starts at once
// while the older decode ends.
QThreadPool& workers();

// One window's previews: counts the files it shows, so that a decode made
// for a file shown before the last is dropped (one not yet begun is skipped,
// one in work told to stop). Used on the interface thread only.
class Lane {
public:
    Lane();
    ~Lane(); // stops the decode in work
    Lane(const Lane&) = delete;
    Lane& operator=(const Lane&) = delete;

    // Another file is shown (or none).
    void moveOn();
    // The file shown now, and whether the lane still shows it.
    int turn() const;
    bool at(int turn) const;
    // `make` runs on a worker, given the stop flag its decode checks, unless
    // the lane moved on before it began; `show` gets its picture on the
    // interface thread while `window` exists and the lane has not moved on.
    void start(QObject* window, std::function<QImage(const std::atomic<bool>& stop)> make,
               std::function<void(const QImage&)> show);

    struct State;

private:
    std::shared_ptr<State> state_;
};

} // namespace previewaside
