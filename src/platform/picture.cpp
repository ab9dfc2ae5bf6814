#include "platform/picture.h"
#include "platform/pixelbound.h"

#include "platform/fileread.h"
#include "platform/picturememory.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QImageReader>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <csetjmp>
#include <mutex>
#include <cstdio>
#include <jpeglib.h>
#include <memory>
#include <unistd.h>

namespace picture {

namespace {

struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

void onError(j_common_ptr cinfo)
{
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    std::longjmp(err->jump, 1);
}

void onMessage(j_common_ptr, int) {} // warnings are expected on damaged files
void onOutput(j_common_ptr) {}

// libjpeg reports through `err`: a failure jumps back to its setjmp, warnings
// and messages are dropped.
jpeg_error_mgr* errorsTo(ErrorManager& err)
{
    jpeg_std_error(&err.pub);
    err.pub.error_exit = onError;
    err.pub.emit_message = onMessage;
    err.pub.output_message = onOutput;
    return &err.pub;
}

// Adobe CMYK JPEGs store inverted values.
void cmykToRgb(const uchar* in, QRgb* out, int width, bool inverted)
{
    for (int x = 0; x < width; ++x, in += 4) {
        int c = in[0], m = in[1], y = in[2], k = in[3];
        if (!inverted) {
            c = 255 - c; m = 255 - m; y = 255 - y; k = 255 - k;
        }
        out[x] = qRgb(c * k / 255, m * k / 255, y * k / 255);
    }
}

} // namespace

bool withinPixelBound(QSize size)
{
    return size.isValid() && !size.isEmpty() && qint64(size.width()) * size.height() <= kMaxPixels;
}

bool withinWholeDecodeBound(QSize size)
{
    return withinPixelBound(size) && qint64(size.width()) * size.height() <= kMaxWholeDecodePixels;
}

void setReaderLimits()
{
    // Megabytes: room for a picture decoded whole at its bound in 64 bits per
    // pixel (16-bit PNG).
    QImageReader::setAllocationLimit(int(kMaxWholeDecodePixels * 8 / (1024 * 1024)) + 1);
}

namespace budget {

namespace {

std::mutex g_mutex;
std::condition_variable g_freed;
qint64 g_held = 0;
int g_holders = 0;
qint64 g_limit = kBytes;
Counts g_counts;

} // namespace

qint64 limit()
{
    const std::lock_guard lock(g_mutex);
    return g_limit;
}

void setLimit(qint64 bytes)
{
    {
        const std::lock_guard lock(g_mutex);
        g_limit = std::max<qint64>(bytes, 1);
    }
    g_freed.notify_all();
}

Counts counts()
{
    const std::lock_guard lock(g_mutex);
    return g_counts;
}

void resetCounts()
{
    const std::lock_guard lock(g_mutex);
    g_counts = Counts{};
}

qint64 held()
{
    const std::lock_guard lock(g_mutex);
    return g_held;
}

} // namespace budget

namespace {

// Memory of the decode budget held by one decode, given back when it ends.
class Claim {
public:
    Claim() = default;
    Claim(const Claim&) = delete;
    Claim& operator=(const Claim&) = delete;
    ~Claim() { release(); }

    // Waits until `bytes` fit beside the decodes in progress, or until none
    // is in progress; false, holding nothing, once `stop` turns true.
    bool take(qint64 bytes, const std::atomic<bool>* stop)
    {
        using namespace budget;
        release();
        bytes = std::max<qint64>(bytes, 1);
        std::unique_lock lock(g_mutex);
        const auto fits = [bytes] { return g_holders == 0 || g_held + bytes <= g_limit; };
        if (!fits())
            ++g_counts.waited;
        while (!fits()) {
            if (stop && stop->load(std::memory_order_relaxed))
                return false;
            g_freed.wait_for(lock, std::chrono::milliseconds(20));
        }
        g_held += bytes;
        ++g_holders;
        ++g_counts.claims;
        g_counts.mostHeld = std::max(g_counts.mostHeld, g_held);
        g_counts.mostAtOnce = std::max(g_counts.mostAtOnce, g_holders);
        if (bytes > g_limit)
            g_counts.largestOverBudget = std::max(g_counts.largestOverBudget, bytes);
        bytes_ = bytes;
        return true;
    }
    void release()
    {
        if (bytes_ == 0)
            return;
        {
            const std::lock_guard lock(budget::g_mutex);
            budget::g_held -= bytes_;
            --budget::g_holders;
        }
        bytes_ = 0;
        budget::g_freed.notify_all();
    }

private:
    qint64 bytes_ = 0;
};

} // namespace

bool looksLikeJpeg(const QByteArray& head)
{
    return head.size() >= 3 && uchar(head[0]) == 0xFF && uchar(head[1]) == 0xD8 && uchar(head[2]) == 0xFF;
}

namespace {

// What decoding a JPEG whose header has been read allocates: the output
// picture, the coefficients of the whole picture for a file of several scans,
// and libjpeg's rows.
qint64 jpegDecodeBytes(const jpeg_decompress_struct& cinfo, bool wholeCoefficients)
{
    qint64 bytes = qint64(cinfo.output_width) * cinfo.output_height * 4;
    if (wholeCoefficients) {
        for (int c = 0; c < cinfo.num_components; ++c) {
            const jpeg_component_info& comp = cinfo.comp_info[c];
            const auto blocks = [](qint64 size, int samp, int maxSamp) {
                const qint64 perBlock = qint64(std::max(maxSamp, 1)) * DCTSIZE;
                const qint64 n = (size * std::max(samp, 1) + perBlock - 1) / perBlock;
                return (n + samp - 1) / std::max(samp, 1) * std::max(samp, 1);
            };
            bytes += blocks(cinfo.image_width, comp.h_samp_factor, cinfo.max_h_samp_factor)
                * blocks(cinfo.image_height, comp.v_samp_factor, cinfo.max_v_samp_factor) * qint64(sizeof(JBLOCK));
        }
    }
    return bytes + qint64(cinfo.output_width) * cinfo.num_components * 4 * DCTSIZE + (qint64(1) << 20);
}

// Where the decoder's rows go: straight into the picture, or turned into it.
// A quarter turn sends each row to a column, so rows are gathered a strip at
// a time and written out in blocks of whole cache lines.
class RowSink {
public:
    static constexpr int kStrip = 16;

    void start(QImage& picture, int width, int height, int turn)
    {
        image_ = &picture;
        width_ = width;
        height_ = height;
        turn_ = turn;
        if (turn_ != 0)
            strip_.resize(size_t(width) * 4 * (turn_ == 180 ? 1 : kStrip));
    }
    // Where row `y` of the file's picture is decoded to.
    uchar* row(int y)
    {
        if (turn_ == 0)
            return image_->scanLine(y);
        if (turn_ == 180)
            return strip_.data();
        return strip_.data() + size_t(y - first_) * size_t(width_) * 4;
    }
    // Row `y` is decoded.
    void done(int y)
    {
        if (turn_ == 180) {
            const auto* from = reinterpret_cast<const QRgb*>(strip_.data());
            std::reverse_copy(from, from + width_, reinterpret_cast<QRgb*>(image_->scanLine(height_ - 1 - y)));
        } else if (turn_ != 0 && (y + 1 - first_ == kStrip || y + 1 == height_)) {
            flush(y + 1);
        }
    }
    // Rows from `y` on never came (a damaged file): they are grey.
    void greyFrom(int y)
    {
        if (!image_ || image_->isNull())
            return;
        y = std::max(y, 0);
        if (turn_ == 90 || turn_ == 270) {
            if (y > first_)
                flush(y);
            first_ = y;
        }
        for (; y < height_; ++y) {
            std::fill_n(reinterpret_cast<QRgb*>(row(y)), width_, qRgb(160, 160, 164));
            done(y);
        }
    }

private:
    // Writes the gathered rows first_ .. end - 1 into their columns.
    void flush(int end)
    {
        const int rows = end - first_;
        const qsizetype bpl = image_->bytesPerLine();
        uchar* bits = image_->bits();
        for (int x = 0; x < width_; ++x) {
            // A counter-clockwise quarter turn puts (x, y) at column y of row
            // width - 1 - x; the other way at column height - 1 - y of row x.
            auto* out = reinterpret_cast<QRgb*>(bits + bpl * (turn_ == 90 ? width_ - 1 - x : x));
            for (int r = 0; r < rows; ++r) {
                const QRgb p = reinterpret_cast<const QRgb*>(strip_.data() + size_t(r) * size_t(width_) * 4)[x];
                out[turn_ == 90 ? first_ + r : height_ - 1 - (first_ + r)] = p;
            }
        }
        first_ = end;
    }

    QImage* image_ = nullptr;
    int width_ = 0, height_ = 0, turn_ = 0;
    int first_ = 0; // the first row in the strip
    std::vector<uchar> strip_;
};

// The decode shared by the memory and the file source: `attach` hands the
// decoder its source. Kept outside a setjmp scope's locals so a failure
// mid-decode returns the rows that decoded.
QImage decodeJpeg(const std::function<void(j_decompress_ptr)>& attach, Decode& how)
{
    jpeg_decompress_struct cinfo{};
    ErrorManager err{};
    cinfo.err = errorsTo(err);

    QImage image;
    RowSink sink;
    std::vector<uchar> cmykRow;
    bool cmyk = false;
    bool adobeInverted = false;
    // Declared before the jump point, so a failure mid-decode gives it back.
    Claim claim;

    if (setjmp(err.jump)) {
        sink.greyFrom(int(cinfo.output_scanline));
        jpeg_destroy_decompress(&cinfo);
        return image; // null before the header, else the rows that decoded
    }
    jpeg_create_decompress(&cinfo);
    cinfo.mem->max_memory_to_use = kJpegMemoryLimit;
    attach(&cinfo);
    jpeg_save_markers(&cinfo, JPEG_APP0 + 14, 0xFFFF);
    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&cinfo);
        return {};
    }
    how.fileSize = QSize(int(std::min<JDIMENSION>(cinfo.image_width, 1 << 30)),
                         int(std::min<JDIMENSION>(cinfo.image_height, 1 << 30)));
    if (!withinPixelBound(how.fileSize)) {
        jpeg_destroy_decompress(&cinfo);
        return {};
    }
    cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    adobeInverted = cinfo.saw_Adobe_marker;
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRX;

    const QSize atLeast = how.atLeast ? how.atLeast(how.fileSize) : QSize();
    if (atLeast.isValid() && atLeast.width() > 0 && atLeast.height() > 0) {
        // Largest reduction (8/8 .. 1/8) that keeps both sides >= atLeast.
        for (int num = 1; num <= 8; ++num) {
            const long w = (long(cinfo.image_width) * num + 7) / 8;
            const long h = (long(cinfo.image_height) * num + 7) / 8;
            if (w >= atLeast.width() && h >= atLeast.height()) {
                cinfo.scale_num = unsigned(num);
                cinfo.scale_denom = 8;
                break;
            }
        }
    }
    cinfo.dct_method = JDCT_ISLOW;
    // A file of several scans (progressive) is decoded through the whole
    // picture's coefficients, whatever the scale.
    const bool wholeCoefficients = jpeg_has_multiple_scans(&cinfo);
    if (wholeCoefficients && !withinWholeDecodeBound(how.fileSize)) {
        jpeg_destroy_decompress(&cinfo);
        return {};
    }
    jpeg_calc_output_dimensions(&cinfo);
    if (!claim.take(jpegDecodeBytes(cinfo, wholeCoefficients), how.stop)) {
        jpeg_destroy_decompress(&cinfo);
        return {};
    }
    jpeg_start_decompress(&cinfo);
    const int width = int(cinfo.output_width), height = int(cinfo.output_height);
    if (width <= 0 || height <= 0 || qint64(width) * height > qint64(1) << 30) {
        jpeg_destroy_decompress(&cinfo);
        return {};
    }
    const int turn = ((how.turn % 360) + 360) % 360;
    const int turnBy = turn % 90 == 0 ? turn : 0;
    const QSize made = turnBy % 180 == 90 ? QSize(height, width) : QSize(width, height);
    const int margin = std::max(how.margin, 0);
    if (margin == 0 && how.reuse.size() == made && how.reuse.format() == QImage::Format_RGB32
        && how.reuse.isDetached())
        image = std::exchange(how.reuse, QImage());
    else
        image = memory::blank(made, QImage::Format_RGB32, margin);
    how.reuse = QImage();
    if (image.isNull()) {
        jpeg_destroy_decompress(&cinfo);
        return {};
    }
    how.turned = true;
    how.margined = true;
    sink.start(image, width, height, turnBy);
    if (cmyk)
        cmykRow.resize(size_t(width) * 4);
    while (cinfo.output_scanline < cinfo.output_height) {
        if (how.stop && how.stop->load(std::memory_order_relaxed)) {
            jpeg_destroy_decompress(&cinfo);
            return {};
        }
        const int y = int(cinfo.output_scanline);
        JSAMPROW row = cmyk ? cmykRow.data() : sink.row(y);
        if (jpeg_read_scanlines(&cinfo, &row, 1) != 1) {
            sink.greyFrom(y);
            break;
        }
        if (cmyk)
            cmykToRgb(cmykRow.data(), reinterpret_cast<QRgb*>(sink.row(y)), width, adobeInverted);
        sink.done(y);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return image;
}

Decode decodeAtLeast(QSize atLeast)
{
    Decode how;
    if (atLeast.isValid())
        how.atLeast = [atLeast](QSize) { return atLeast; };
    return how;
}

// Closes the file however the decode ends.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// The file at `path` for libjpeg's stdio source, when it is a regular file.
FilePtr openForDecode(const QString& path)
{
    const int fd = fileread::openDescriptor(path);
    if (fd < 0)
        return {};
    FilePtr file(::fdopen(fd, "rb"));
    if (!file)
        ::close(fd);
    return file;
}

// A Qt picture reader over the file at `path`, opened as fileread opens it;
// false when it is not a regular file or cannot be opened.
bool openReader(QFile& file, QImageReader& reader, const QString& path)
{
    if (!fileread::open(file, path))
        return false;
    reader.setDevice(&file);
    reader.setAutoTransform(false);
    // The name's extension is the first guess, as for a reader given the
    // name; the content decides when it does not fit.
    reader.setFormat(QFileInfo(path).suffix().toLower().toLatin1());
    return true;
}

} // namespace

QImage readJpegData(const QByteArray& data, QSize atLeast)
{
    if (!looksLikeJpeg(data))
        return {};
    Decode how = decodeAtLeast(atLeast);
    return decodeJpeg(
        [&data](j_decompress_ptr cinfo) {
            jpeg_mem_src(cinfo, reinterpret_cast<const unsigned char*>(data.constData()),
                         static_cast<unsigned long>(data.size()));
        },
        how);
}

QImage readJpeg(const QString& path, Decode& how)
{
    how.fileSize = QSize();
    how.turned = how.margined = false;
    // Streamed from the file through libjpeg's own small buffer: a photo of
    // several megabytes is never held whole beside its pixels.
    const FilePtr file = openForDecode(path);
    if (!file)
        return {};
    unsigned char head[3] = {};
    if (std::fread(head, 1, 3, file.get()) != 3
        || !looksLikeJpeg(QByteArray::fromRawData(reinterpret_cast<const char*>(head), 3)))
        return {};
    std::rewind(file.get());
    return decodeJpeg([&file](j_decompress_ptr cinfo) { jpeg_stdio_src(cinfo, file.get()); }, how);
}

qint64 pixelBound(const QString& path)
{
    const FilePtr file = openForDecode(path);
    unsigned char head[3] = {};
    if (!file || std::fread(head, 1, 3, file.get()) != 3
        || !looksLikeJpeg(QByteArray::fromRawData(reinterpret_cast<const char*>(head), 3)))
        return kMaxWholeDecodePixels;
    std::rewind(file.get());
    jpeg_decompress_struct cinfo{};
    ErrorManager err{};
    cinfo.err = errorsTo(err);
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return kMaxPixels;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, file.get());
    const bool severalScans = jpeg_read_header(&cinfo, TRUE) == JPEG_HEADER_OK && jpeg_has_multiple_scans(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return severalScans ? kMaxWholeDecodePixels : kMaxPixels;
}

QImage readJpeg(const QString& path, QSize atLeast)
{
    Decode how = decodeAtLeast(atLeast);
    return readJpeg(path, how);
}

QImage read(const QString& path, Decode& how)
{
    how.fileSize = QSize();
    how.turned = how.margined = false;
    QFile f;
    QImageReader reader;
    if (!openReader(f, reader, path))
        return {};
    if (looksLikeJpeg(f.peek(3))) {
        reader.setDevice(nullptr);
        f.close();
        return readJpeg(path, how);
    }
    const QSize size = reader.size();
    how.fileSize = size;
    // These readers decode the whole picture even for a small one.
    if (size.isValid() && !withinWholeDecodeBound(size))
        return {};
    const QSize atLeast = how.atLeast && size.isValid() ? how.atLeast(size) : QSize();
    if (size.isValid() && atLeast.isValid() && !atLeast.isEmpty()) {
        // The smallest size with both sides at or above atLeast.
        const double f = std::max(double(atLeast.width()) / size.width(), double(atLeast.height()) / size.height());
        if (f < 1)
            reader.setScaledSize(QSize(std::min(size.width(), int(std::ceil(size.width() * f))),
                                       std::min(size.height(), int(std::ceil(size.height() * f)))));
    }
    // The reader's own picture (up to 8 bytes a pixel) and its 32-bit copy;
    // a header without a size claims the whole budget.
    Claim claim;
    if (!claim.take(size.isValid() ? qint64(size.width()) * size.height() * 12 : budget::limit(), how.stop))
        return {};
    QImage img = reader.read();
    if (!img.isNull() && img.format() != QImage::Format_RGB32 && img.format() != QImage::Format_ARGB32)
        img = img.convertToFormat(img.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    return img;
}

QImage read(const QString& path, QSize atLeast)
{
    Decode how = decodeAtLeast(atLeast);
    return read(path, how);
}

QSize headerSize(const QString& path)
{
    QFile f;
    QImageReader reader;
    return openReader(f, reader, path) ? reader.size() : QSize();
}

QString overPixelBound(const QString& name, const QString& path)
{
    const QSize declared = headerSize(path);
    const qint64 bound = pixelBound(path);
    if (!declared.isValid() || qint64(declared.width()) * declared.height() <= bound)
        return {};
    return QStringLiteral("The picture ") + name + QStringLiteral(" has ") + QString::number(declared.width())
        + QStringLiteral(" x ") + QString::number(declared.height())
        + QStringLiteral(" pixels, more than an album takes (") + QString::number(bound / 1000000)
        + QStringLiteral(" megapixels).");
}

namespace {

// The compressor's output gathered in a QByteArray the destination owns, so
// an encode abandoned half-way (stopped, or failed) frees exactly what it
// made: libjpeg's own memory destination moves its buffer as it grows and
// tells the caller where it is only at the end.
struct ByteArrayDestination {
    jpeg_destination_mgr pub{};
    QByteArray bytes;

    static constexpr qsizetype kStep = 1 << 16;

    static void init(j_compress_ptr cinfo)
    {
        auto* self = reinterpret_cast<ByteArrayDestination*>(cinfo->dest);
        self->bytes.resize(kStep);
        self->pub.next_output_byte = reinterpret_cast<JOCTET*>(self->bytes.data());
        self->pub.free_in_buffer = size_t(self->bytes.size());
    }
    static boolean empty(j_compress_ptr cinfo)
    {
        // Called when the whole buffer is full.
        auto* self = reinterpret_cast<ByteArrayDestination*>(cinfo->dest);
        const qsizetype used = self->bytes.size();
        self->bytes.resize(used + std::max(kStep, used / 2));
        self->pub.next_output_byte = reinterpret_cast<JOCTET*>(self->bytes.data()) + used;
        self->pub.free_in_buffer = size_t(self->bytes.size() - used);
        return TRUE;
    }
    static void term(j_compress_ptr cinfo)
    {
        auto* self = reinterpret_cast<ByteArrayDestination*>(cinfo->dest);
        self->bytes.resize(self->bytes.size() - qsizetype(self->pub.free_in_buffer));
    }
    void attach(j_compress_ptr cinfo)
    {
        pub.init_destination = init;
        pub.empty_output_buffer = empty;
        pub.term_destination = term;
        cinfo->dest = &pub;
    }
};

} // namespace

namespace {
// The format Qt writes for the extension of `fileName`; empty for JPEG names
// and for extensions no writer has (those are written as JPEG).
QByteArray writtenFormat(const QString& fileName)
{
    const QByteArray suffix = QFileInfo(fileName).suffix().toLower().toLatin1();
    if (suffix.isEmpty() || suffix == "jpg" || suffix == "jpeg" || suffix == "jpe" || suffix == "jfif")
        return {};
    for (const char* format : {"png", "bmp", "ppm", "pgm", "pbm", "tif", "tiff", "webp"})
        if (suffix == format && QImageWriter::supportedImageFormats().contains(suffix))
            return suffix;
    return {};
}
} // namespace

bool namesJpeg(const QString& fileName)
{
    return writtenFormat(fileName).isEmpty();
}

QByteArray encodeForName(const QString& fileName, const QImage& image, int quality)
{
    const QByteArray format = writtenFormat(fileName);
    if (format.isEmpty())
        return encodeJpeg(image, quality);
    if (image.isNull())
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(image))
        return {};
    return bytes;
}

QByteArray encodeJpeg(const QImage& source, int quality, const std::atomic<bool>* stop)
{
    if (source.isNull())
        return {};
    QImage image = source;
    if (image.hasAlphaChannel()) {
        // Flatten onto white: JPEG has no transparency.
        QImage flat(image.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter(&flat).drawImage(0, 0, image);
        image = flat;
    } else if (image.format() != QImage::Format_RGB32) {
        image = image.convertToFormat(QImage::Format_RGB32);
    }
    jpeg_compress_struct cinfo{};
    ErrorManager err{};
    cinfo.err = errorsTo(err);
    ByteArrayDestination destination;
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        return {};
    }
    jpeg_create_compress(&cinfo);
    destination.attach(&cinfo);
    cinfo.image_width = JDIMENSION(image.width());
    cinfo.image_height = JDIMENSION(image.height());
    cinfo.input_components = 4;
    cinfo.in_color_space = JCS_EXT_BGRX;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, std::clamp(quality, 0, 100), TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        if (stop && stop->load(std::memory_order_relaxed)) {
            jpeg_destroy_compress(&cinfo);
            return {};
        }
        JSAMPROW row = const_cast<uchar*>(image.constScanLine(int(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return std::move(destination.bytes);
}

filewriter::Result writeJpeg(const QImage& image, const QString& path, int quality)
{
    const QByteArray bytes = encodeJpeg(image, quality);
    if (bytes.isEmpty()) {
        filewriter::Result none;
        none.error = QStringLiteral("The picture could not be encoded as JPEG: %1").arg(path);
        return none;
    }
    return filewriter::write(path, bytes);
}

QImage rotate(const QImage& image, int degrees)
{
    switch (((degrees % 360) + 360) % 360) {
    case 90: return image.transformed(QTransform().rotate(-90));
    case 180: return image.transformed(QTransform().rotate(180));
    case 270: return image.transformed(QTransform().rotate(90));
    default: return image;
    }
}

QImage invert(const QImage& image)
{
    QImage out = image;
    out.invertPixels();
    return out;
}

QImage brightness(const QImage& image, int delta)
{
    QImage out = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb p = row[x];
            row[x] = qRgba(std::clamp(qRed(p) + delta, 0, 255), std::clamp(qGreen(p) + delta, 0, 255),
                           std::clamp(qBlue(p) + delta, 0, 255), qAlpha(p));
        }
    }
    return out;
}

QImage scale(const QImage& image, int width, int height)
{
    if (image.isNull() || width <= 0 || height <= 0)
        return {};
    if (image.width() == width && image.height() == height)
        return image;
    return image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

bool declaresPicture(const QString& path, bool jpegOnly)
{
    QFile f;
    if (!fileread::open(f, path))
        return false;
    const bool jpeg = looksLikeJpeg(f.peek(3));
    f.close();
    if (jpegOnly && !jpeg)
        return false;
    const QSize size = headerSize(path);
    if (!size.isValid()) // a reader that gives no size from the header
        return !(jpeg ? readJpeg(path, QSize(1, 1)) : read(path, QSize(1, 1))).isNull();
    return !size.isEmpty() && qint64(size.width()) * size.height() <= pixelBound(path);
}

QSize pictureSize(const QString& path, bool jpegOnly)
{
    if (jpegOnly) {
        QFile f;
        if (!fileread::open(f, path) || !looksLikeJpeg(f.read(4)))
            return {};
    }
    QSize size = headerSize(path);
    if (size.isEmpty())
        size = read(path).size();
    return size.isEmpty() ? QSize() : size;
}

} // namespace picture
