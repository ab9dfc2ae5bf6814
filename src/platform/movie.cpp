#include "platform/movie.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <utility>

#include <dlfcn.h>
#include <unistd.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/display.h>
#include <libavutil/imgutils.h>
#include <libavutil/macros.h>
#include <libswscale/swscale.h>
}

#include "framework/guard.h"
#include "platform/fileread.h"
#include "platform/filetypes.h"
#include "platform/picture.h"

namespace movie {

namespace {

// FFmpeg and the hundred libraries it brings (codecs, TLS, SVG, ...) are
// loaded the first time a movie is looked at, not at start-up: an album of
// photos never maps them, which keeps about 19 MB out of the program's memory
// and their loading out of its start.
#define PELLIVO_FFMPEG_FUNCTIONS(X) \
    X(avutil, av_frame_alloc) \
    X(avutil, av_frame_free) \
    X(avutil, av_dict_set) \
    X(avutil, av_dict_free) \
    X(avutil, av_log_set_level) \
    X(avutil, av_display_rotation_get) \
    X(swscale, sws_freeContext) \
    X(swscale, sws_scale) \
    X(swscale, sws_getContext) \
    X(avcodec, avcodec_send_packet) \
    X(avcodec, avcodec_receive_frame) \
    X(avcodec, avcodec_parameters_to_context) \
    X(avcodec, avcodec_open2) \
    X(avcodec, avcodec_find_decoder) \
    X(avcodec, avcodec_alloc_context3) \
    X(avcodec, avcodec_version) \
    X(avcodec, avcodec_free_context) \
    X(avcodec, avcodec_flush_buffers) \
    X(avcodec, av_packet_unref) \
    X(avcodec, av_packet_alloc) \
    X(avcodec, av_packet_free) \
    X(avformat, avformat_open_input) \
    X(avformat, avformat_find_stream_info) \
    X(avformat, avformat_close_input) \
    X(avformat, avformat_alloc_context) \
    X(avformat, avformat_version) \
    X(avformat, av_find_best_stream) \
    X(avformat, av_read_frame) \
    X(avformat, av_seek_frame) \
    X(avformat, av_guess_frame_rate) \
    X(avformat, av_stream_get_side_data)

struct FFmpeg {
#define PELLIVO_FFMPEG_POINTER(library, name) decltype(&::name) name = nullptr;
    PELLIVO_FFMPEG_FUNCTIONS(PELLIVO_FFMPEG_POINTER)
#undef PELLIVO_FFMPEG_POINTER
    bool loaded = false;
};

// The libraries by the major versions the program was built against (only
// those have the functions and structures compiled in here), in the order
// each needs the one before.
constexpr const char* kLibraries[] = {
    "libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR),
    "libswscale.so." AV_STRINGIFY(LIBSWSCALE_VERSION_MAJOR),
    "libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR),
    "libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR),
};

QString installedPath(const char* library)
{
    return QStringLiteral(PELLIVO_FFMPEG_LIBDIR "/") + QLatin1String(library);
}

// From the folder the program was built against, else where the system's
// loader looks.
void* openLibrary(const char* library)
{
    if (void* handle = dlopen(QFile::encodeName(installedPath(library)).constData(), RTLD_NOW | RTLD_LOCAL))
        return handle;
    return dlopen(library, RTLD_NOW | RTLD_LOCAL);
}

FFmpeg loadFFmpeg()
{
    FFmpeg f;
    void* handles[std::size(kLibraries)] = {};
    for (size_t i = 0; i < std::size(kLibraries); ++i)
        if (!(handles[i] = openLibrary(kLibraries[i])))
            return f;
    void* const avutil = handles[0];
    void* const swscale = handles[1];
    void* const avcodec = handles[2];
    void* const avformat = handles[3];
    bool all = true;
#define PELLIVO_FFMPEG_RESOLVE(library, name) \
    f.name = reinterpret_cast<decltype(&::name)>(dlsym(library, #name)); \
    all = all && f.name;
    PELLIVO_FFMPEG_FUNCTIONS(PELLIVO_FFMPEG_RESOLVE)
#undef PELLIVO_FFMPEG_RESOLVE
    f.loaded = all;
    return f;
}

// The loaded functions; every one is null when the libraries are missing,
// which callers learn from `available()` or `open()` first.
const FFmpeg& ff()
{
    static const FFmpeg loaded = loadFFmpeg();
    return loaded;
}

// Containers a movie of the album may come in. Playlists (hls, concat, ...)
// and image sequences are left out on purpose.
constexpr const char* kFormats = "mov,mp4,avi,mpeg,mpegvideo,mpegts";
// A movie whose first frame does not decode within this many packets is
// treated as unreadable rather than read to its end.
constexpr int kMaxPackets = 4096;

struct FormatCloser {
    void operator()(AVFormatContext* c) const { ff().avformat_close_input(&c); }
};
struct CodecCloser {
    void operator()(AVCodecContext* c) const { ff().avcodec_free_context(&c); }
};
struct FrameFree {
    void operator()(AVFrame* f) const { ff().av_frame_free(&f); }
};
struct PacketFree {
    void operator()(AVPacket* p) const { ff().av_packet_free(&p); }
};
using FormatPtr = std::unique_ptr<AVFormatContext, FormatCloser>;

void quietLibrary()
{
    static const bool once = [] {
        ff().av_log_set_level(AV_LOG_FATAL);
        return true;
    }();
    (void)once;
}

struct Opened {
    FormatPtr format;
    int stream = -1;
};

Opened open(const QString& path)
{
    Opened result;
    if (!ff().loaded || path.isEmpty() || !path.startsWith(QLatin1Char('/')))
        return result;
    quietLibrary();
    // Opened here first: a named pipe or a device is refused before FFmpeg's
    // own open would wait on it for ever. (FFmpeg opens it by name, whose
    // extension helps it tell the container.)
    const int fd = fileread::openDescriptor(path);
    if (fd < 0)
        return result;
    ::close(fd);
    AVDictionary* options = nullptr;
    ff().av_dict_set(&options, "protocol_whitelist", "file", 0);
    ff().av_dict_set(&options, "format_whitelist", kFormats, 0);
    AVFormatContext* ctx = ff().avformat_alloc_context();
    if (!ctx) {
        ff().av_dict_free(&options);
        return result;
    }
    // "file:" keeps a name holding a colon from being read as a protocol.
    const QByteArray url = "file:" + QFile::encodeName(path);
    const int rc = ff().avformat_open_input(&ctx, url.constData(), nullptr, &options);
    ff().av_dict_free(&options);
    if (rc < 0)
        return result; // avformat_open_input frees ctx on failure
    result.format.reset(ctx);
    if (ff().avformat_find_stream_info(ctx, nullptr) < 0)
        return {};
    result.stream = ff().av_find_best_stream(ctx, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (result.stream < 0)
        return {};
    return result;
}

// Clockwise turn in degrees (0, 90, 180, 270) the movie asks for when shown.
int displayTurn(const AVStream* stream)
{
    size_t size = 0;
    const uint8_t* matrix = ff().av_stream_get_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, &size);
    if (!matrix || size < 9 * sizeof(int32_t))
        return 0;
    const double ccw = ff().av_display_rotation_get(reinterpret_cast<const int32_t*>(matrix));
    if (std::isnan(ccw))
        return 0;
    int turn = int(std::lround(-ccw)) % 360;
    if (turn < 0)
        turn += 360;
    return (turn + 45) / 90 * 90 % 360;
}

// Stored size with the pixel aspect applied, before the display turn.
QSize shownSize(const AVStream* stream, int width, int height)
{
    AVRational sar = stream->sample_aspect_ratio;
    if (sar.num <= 0 || sar.den <= 0)
        sar = stream->codecpar->sample_aspect_ratio;
    if (sar.num > 0 && sar.den > 0 && sar.num != sar.den)
        width = int(std::lround(double(width) * sar.num / sar.den));
    return QSize(std::max(width, 1), std::max(height, 1));
}

QImage toImage(const AVFrame* frame, QSize size)
{
    SwsContext* sws = ff().sws_getContext(frame->width, frame->height, AVPixelFormat(frame->format), size.width(),
                                     size.height(), AV_PIX_FMT_RGB32, SWS_BICUBIC, nullptr, nullptr, nullptr);
    if (!sws)
        return {};
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull()) {
        ff().sws_freeContext(sws);
        return {};
    }
    uint8_t* planes[4] = {image.bits(), nullptr, nullptr, nullptr};
    int strides[4] = {int(image.bytesPerLine()), 0, 0, 0};
    ff().sws_scale(sws, frame->data, frame->linesize, 0, frame->height, planes, strides);
    ff().sws_freeContext(sws);
    return image;
}

} // namespace

bool available()
{
    // Asked at start-up: the libraries being installed answers it without
    // loading them; elsewhere only loading them tells.
    const bool installed = std::all_of(std::begin(kLibraries), std::end(kLibraries),
                                       [](const char* library) { return QFile::exists(installedPath(library)); });
    return installed || (ff().loaded && ff().avformat_version() > 0 && ff().avcodec_version() > 0);
}

QSize displaySize(const QString& path)
{
    const Opened movie = open(path);
    if (movie.stream < 0)
        return {};
    const AVStream* stream = movie.format->streams[movie.stream];
    const AVCodecParameters* par = stream->codecpar;
    if (par->width <= 0 || par->height <= 0)
        return {};
    QSize size = shownSize(stream, par->width, par->height);
    if (displayTurn(stream) % 180 == 90)
        size.transpose();
    return size;
}

QImage firstFrame(const QString& path)
{
    const Opened movie = open(path);
    if (movie.stream < 0)
        return {};
    AVStream* stream = movie.format->streams[movie.stream];
    const AVCodec* codec = ff().avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec)
        return {};
    std::unique_ptr<AVCodecContext, CodecCloser> decoder(ff().avcodec_alloc_context3(codec));
    if (!decoder || ff().avcodec_parameters_to_context(decoder.get(), stream->codecpar) < 0)
        return {};
    decoder->thread_count = 1;
    if (ff().avcodec_open2(decoder.get(), codec, nullptr) < 0)
        return {};
    std::unique_ptr<AVFrame, FrameFree> frame(ff().av_frame_alloc());
    std::unique_ptr<AVPacket, PacketFree> packet(ff().av_packet_alloc());
    if (!frame || !packet)
        return {};

    bool got = false;
    bool flushing = false;
    for (int packets = 0; !got && packets < kMaxPackets; ++packets) {
        if (!flushing) {
            const int rc = ff().av_read_frame(movie.format.get(), packet.get());
            if (rc < 0) {
                flushing = true;
                ff().avcodec_send_packet(decoder.get(), nullptr);
            } else {
                const bool ours = packet->stream_index == movie.stream;
                if (ours)
                    ff().avcodec_send_packet(decoder.get(), packet.get());
                ff().av_packet_unref(packet.get());
                if (!ours)
                    continue;
            }
        }
        const int rc = ff().avcodec_receive_frame(decoder.get(), frame.get());
        if (rc == 0)
            got = true;
        else if (rc == AVERROR_EOF || (flushing && rc != AVERROR(EAGAIN)))
            break;
        else if (flushing && rc == AVERROR(EAGAIN))
            break;
    }
    if (!got || frame->width <= 0 || frame->height <= 0)
        return {};
    const QImage image = toImage(frame.get(), shownSize(stream, frame->width, frame->height));
    // picture::rotate turns counter-clockwise.
    const int turn = displayTurn(stream);
    return turn ? picture::rotate(image, 360 - turn) : image;
}

// ---- frame by frame ----

struct Reader::State {
    Opened movie;
    std::unique_ptr<AVCodecContext, CodecCloser> decoder;
    std::unique_ptr<AVFrame, FrameFree> frame;
    std::unique_ptr<AVPacket, PacketFree> packet;
    QSize shown;     // display size before the turn
    int turn = 0;    // clockwise display turn
    double timeBase = 0;
    bool flushing = false;
    QImage pending; // a frame a seek decoded, read next
    double pendingTime = 0;

    AVStream* stream() const { return movie.format->streams[movie.stream]; }

    // Decodes the next frame of the movie's stream; false at the end or when
    // no frame comes within kMaxPackets packets.
    bool decode()
    {
        for (int packets = 0; packets < kMaxPackets; ++packets) {
            const int got = ff().avcodec_receive_frame(decoder.get(), frame.get());
            if (got == 0)
                return true;
            if (got != AVERROR(EAGAIN) || flushing)
                return false;
            const int rc = ff().av_read_frame(movie.format.get(), packet.get());
            if (rc < 0) {
                flushing = true;
                ff().avcodec_send_packet(decoder.get(), nullptr);
                continue;
            }
            if (packet->stream_index == movie.stream)
                ff().avcodec_send_packet(decoder.get(), packet.get());
            ff().av_packet_unref(packet.get());
        }
        return false;
    }

    // The decoded frame as shown: display size, turned.
    QImage picture() const
    {
        if (frame->width <= 0 || frame->height <= 0)
            return {};
        const QImage image = toImage(frame.get(), shown);
        // picture::rotate turns counter-clockwise.
        return turn ? picture::rotate(image, 360 - turn) : image;
    }

    double frameTime() const
    {
        const int64_t pts = frame->best_effort_timestamp != AV_NOPTS_VALUE ? frame->best_effort_timestamp : frame->pts;
        if (pts == AV_NOPTS_VALUE)
            return 0;
        const int64_t start = stream()->start_time != AV_NOPTS_VALUE ? stream()->start_time : 0;
        return double(pts - start) * timeBase;
    }
};

std::unique_ptr<Reader> Reader::open(const QString& path)
{
    auto state = std::make_unique<State>();
    state->movie = movie::open(path);
    if (state->movie.stream < 0)
        return nullptr;
    AVStream* stream = state->stream();
    const AVCodec* codec = ff().avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec || stream->codecpar->width <= 0 || stream->codecpar->height <= 0)
        return nullptr;
    state->decoder.reset(ff().avcodec_alloc_context3(codec));
    if (!state->decoder || ff().avcodec_parameters_to_context(state->decoder.get(), stream->codecpar) < 0)
        return nullptr;
    state->decoder->thread_count = 1;
    if (ff().avcodec_open2(state->decoder.get(), codec, nullptr) < 0)
        return nullptr;
    state->frame.reset(ff().av_frame_alloc());
    state->packet.reset(ff().av_packet_alloc());
    if (!state->frame || !state->packet)
        return nullptr;
    state->shown = shownSize(stream, stream->codecpar->width, stream->codecpar->height);
    state->turn = displayTurn(stream);
    state->timeBase = av_q2d(stream->time_base);
    return std::unique_ptr<Reader>(new Reader(std::move(state)));
}

Reader::Reader(std::unique_ptr<State> state) : d(std::move(state)) {}
Reader::~Reader() = default;

QSize Reader::size() const
{
    return d->turn % 180 == 90 ? d->shown.transposed() : d->shown;
}

double Reader::duration() const
{
    const AVStream* stream = d->stream();
    if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0)
        return double(stream->duration) * d->timeBase;
    if (d->movie.format->duration > 0)
        return double(d->movie.format->duration) / AV_TIME_BASE;
    return 0;
}

double Reader::frameRate() const
{
    const AVRational rate = ff().av_guess_frame_rate(d->movie.format.get(), d->stream(), nullptr);
    const double fps = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 0;
    return fps > 0 && fps <= 240 ? fps : 25;
}

QImage Reader::nextFrame(double* time)
{
    if (!d->pending.isNull()) {
        if (time)
            *time = d->pendingTime;
        return std::exchange(d->pending, QImage());
    }
    if (!d->decode())
        return {};
    if (time)
        *time = d->frameTime();
    return d->picture();
}

bool Reader::seek(double seconds)
{
    AVStream* stream = d->stream();
    const int64_t start = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
    const int64_t target = start + int64_t(seconds / d->timeBase);
    if (ff().av_seek_frame(d->movie.format.get(), d->movie.stream, target, AVSEEK_FLAG_BACKWARD) < 0)
        return false;
    ff().avcodec_flush_buffers(d->decoder.get());
    d->flushing = false;
    d->pending = QImage();
    // The seek lands on the key frame before the target: frames up to the
    // one shown at the target are decoded, and that one is read next.
    const double halfFrame = 0.5 / frameRate();
    for (int frames = 0; frames < kMaxPackets; ++frames) {
        if (!d->decode())
            return false;
        if (d->frameTime() + halfFrame >= seconds) {
            d->pending = d->picture();
            d->pendingTime = d->frameTime();
            return !d->pending.isNull();
        }
    }
    return false;
}

} // namespace movie

QString CheckAVI(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.mid(dot + 1);
}

bool IsaMovie(const FolderItem& file)
{
    if (file.isNull()) {
        fw::reportFailure(QStringLiteral("Error in IsAMovie"));
        return false;
    }
    const QString ext = CheckAVI(file.Name());
    if (ext.compare(QLatin1String("AVI"), Qt::CaseInsensitive) == 0
        || ext.compare(QLatin1String("MP4"), Qt::CaseInsensitive) == 0)
        return true;
    // Only the name decides for a file that is not there (yet).
    const QString type = file.Exists() ? FileTypes::typeOf(file) : FileTypes::typeOfName(file.Name());
    for (const QString& movieType : FileTypes::movieNames())
        if (type.compare(movieType, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}
