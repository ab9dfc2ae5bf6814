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

// True for a valid size of at most kMaxPixels.
bool withinPixelBound(QSize size);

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
