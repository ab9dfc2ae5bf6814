// Pictures on QImage: JPEG through libjpeg-turbo (damaged files accepted,
// DCT-scaled decodes), PNG and TIFF through Qt's readers, and the few picture
// operations the program needs. No reader applies an EXIF orientation: the
// album's rotation code carries it.
#pragma once
#include <QImage>
#include <QSize>
#include <QString>

#include <atomic>
#include <functional>

#include "platform/filewriter.h"

namespace picture {

// The most pixels a picture may declare. A few hundred bytes of JPEG or PNG
// can declare gigapixels; every reader checks the header against this bound
// before it decodes, so such a file costs nothing and reads as no picture.
constexpr qint64 kMaxPixels = 250'000'000;
// libjpeg's own working memory (progressive coefficient buffers and the like).
constexpr long kJpegMemoryLimit = 1024L * 1024 * 1024;
// The most pixels of a picture that is decoded whole whatever size is wanted:
// PNG, GIF, TIFF and the other formats of Qt's readers, and progressive JPEG,
// whose decoder holds every coefficient of the whole picture. A few hundred
// bytes of such a file would otherwise take a gigabyte and many seconds.
constexpr qint64 kMaxWholeDecodePixels = 50'000'000;

// True for a valid size of at most kMaxPixels.
bool withinPixelBound(QSize size);
// True for a valid size of at most kMaxWholeDecodePixels.
bool withinWholeDecodeBound(QSize size);
// The most pixels the readers decode of the file at `path`: kMaxPixels for a
// JPEG of one scan, kMaxWholeDecodePixels for anything else.
qint64 pixelBound(const QString& path);

// The memory all decodes in progress may hold at once, whichever threads
// decode: eight build workers each decoding a large picture would otherwise
// take several gigabytes together. A decode claims what it will allocate
// (pixels, and a progressive JPEG's coefficients) once the header is read,
// waits while the others hold too much, and gives it back when it returns.
// A single picture larger than the whole budget is decoded alone.
namespace budget {
constexpr qint64 kBytes = qint64(512) << 20;
// What the budget saw since the last reset (tests and benchmarks).
struct Counts {
    qint64 claims = 0;     // decodes that claimed memory
    qint64 waited = 0;     // claims that had to wait for others to finish
    qint64 mostHeld = 0;   // the most bytes held at once
    int mostAtOnce = 0;    // the most decodes holding memory at once
    qint64 largestOverBudget = 0; // the largest claim above the budget (run alone)
};
Counts counts();
void resetCounts();
// Bytes held by decodes in progress.
qint64 held();
// The budget in force: kBytes, unless a test or benchmark set another.
qint64 limit();
void setLimit(qint64 bytes);
} // namespace budget

// Sets the process-wide limits of Qt's picture readers; called once at
// start-up, before any picture is read on any thread.
void setReaderLimits();

// How one picture file is decoded: the file is read in pieces (a JPEG is never
// held whole in memory) and its header is parsed once, giving its own size to
// `atLeast` before the decode starts.
struct Decode {
    // Given the file's own width and height, the smallest size wanted (the
    // decoder may scale down by a DCT factor that keeps both sides at or above
    // it); an invalid size, or no function, decodes in full.
    std::function<QSize(QSize)> atLeast;
    // Checked between rows; once true the decode stops and gives a null image.
    const std::atomic<bool>* stop = nullptr;
    // Out: the file's own size from its header (invalid when unknown).
    QSize fileSize;
    // A picture no longer needed whose memory the decode writes into when it
    // is of the size decoded (a worker decoding photo after photo of one
    // camera then asks the system for no new pages).
    QImage reuse;
    // A JPEG is turned counter-clockwise by this many degrees (0, 90, 180,
    // 270) as it is decoded, straight into the turned picture, and made with
    // this margin round it (see picture::memory::blank). Other readers leave
    // both to the caller: `turned` and `margined` say what was done.
    int turn = 0;
    int margin = 0;
    bool turned = false, margined = false;
};

// True when the bytes start like a JPEG file.
bool looksLikeJpeg(const QByteArray& head);

// Decodes a JPEG. A truncated or damaged file gives the part that decodes;
// anything that is not a JPEG gives a null image. When `atLeast` is valid the
// decoder scales down by the largest DCT factor that keeps both sides at or
// above it (a quick way to a smaller picture before resampling).
QImage readJpeg(const QString& path, QSize atLeast = QSize());
QImage readJpegData(const QByteArray& data, QSize atLeast = QSize());
QImage readJpeg(const QString& path, Decode& how);

// Any picture the program reads: JPEG as above, others through QImageReader
// (decoded straight at the reduced size when `atLeast` is valid).
QImage read(const QString& path, QSize atLeast = QSize());
QImage read(const QString& path, Decode& how);

// Width and height from the file's header, without decoding it.
QSize headerSize(const QString& path);
// True when the file's header declares a picture the readers take (within
// its pixel bound), told without decoding it where the header gives a size;
// with `jpegOnly` only JPEG files count.
bool declaresPicture(const QString& path, bool jpegOnly);
// Width and height of the picture in a file: from its header, else decoded;
// invalid when no reader takes it. With `jpegOnly` only JPEG files count.
QSize pictureSize(const QString& path, bool jpegOnly);

// Encodes as JPEG at `quality` percent (clamped to 0..100). Once `stop` is
// true the encoding ends and gives nothing.
QByteArray encodeJpeg(const QImage& image, int quality, const std::atomic<bool>* stop = nullptr);
// True when a file named `fileName` holds JPEG data by its extension (".jpg",
// ".jpeg", ".jpe", ".jfif"), or has an extension no other writable format has.
bool namesJpeg(const QString& fileName);
// `image` encoded as the extension of `fileName` says: JPEG at `quality` for a
// JPEG name (see namesJpeg), else the named format (PNG for ".png").
QByteArray encodeForName(const QString& fileName, const QImage& image, int quality);
// Encodes and writes through the file writer.
filewriter::Result writeJpeg(const QImage& image, const QString& path, int quality);

// Turns counter-clockwise by 90, 180 or 270 degrees; other values copy.
QImage rotate(const QImage& image, int degrees);
QImage invert(const QImage& image);
// Adds `delta` (-255..255) to every colour channel.
QImage brightness(const QImage& image, int delta);
// Smooth scale to exactly width x height.
QImage scale(const QImage& image, int width, int height);

} // namespace picture
