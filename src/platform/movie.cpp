#include "platform/movie.h"

#include <QFile>

#include <cmath>
#include <memory>
#include <utility>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/display.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include "platform/picture.h"

namespace movie {

namespace {

// Containers a movie of the album may come in. Playlists (hls, concat, ...)
// and image sequences are left out on purpose.
constexpr const char* kFormats = "mov,mp4,avi,mpeg,mpegvideo,mpegts";
// A movie whose first frame does not decode within this many packets is
// treated as unreadable rather than read to its end.
constexpr int kMaxPackets = 4096;

struct FormatCloser {
    void operator()(AVFormatContext* c) const { avformat_close_input(&c); }
};
struct CodecCloser {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameFree {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketFree {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
using FormatPtr = std::unique_ptr<AVFormatContext, FormatCloser>;

void quietLibrary()
{
    static const bool once = [] {
        av_log_set_level(AV_LOG_FATAL);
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
    quietLibrary();
    Opened result;
    if (path.isEmpty() || !path.startsWith(QLatin1Char('/')))
        return result;
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    av_dict_set(&options, "format_whitelist", kFormats, 0);
    AVFormatContext* ctx = avformat_alloc_context();
    if (!ctx) {
        av_dict_free(&options);
        return result;
    }
    // "file:" keeps a name holding a colon from being read as a protocol.
    const QByteArray url = "file:" + QFile::encodeName(path);
    const int rc = avformat_open_input(&ctx, url.constData(), nullptr, &options);
    av_dict_free(&options);
    if (rc < 0)
        return result; // avformat_open_input frees ctx on failure
    result.format.reset(ctx);
    if (avformat_find_stream_info(ctx, nullptr) < 0)
        return {};
    result.stream = av_find_best_stream(ctx, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (result.stream < 0)
        return {};
    return result;
}

// Clockwise turn in degrees (0, 90, 180, 270) the movie asks for when shown.
int displayTurn(const AVStream* stream)
{
    size_t size = 0;
    const uint8_t* matrix = av_stream_get_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, &size);
    if (!matrix || size < 9 * sizeof(int32_t))
        return 0;
    const double ccw = av_display_rotation_get(reinterpret_cast<const int32_t*>(matrix));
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
    SwsContext* sws = sws_getContext(frame->width, frame->height, AVPixelFormat(frame->format), size.width(),
                                     size.height(), AV_PIX_FMT_RGB32, SWS_BICUBIC, nullptr, nullptr, nullptr);
    if (!sws)
        return {};
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull()) {
        sws_freeContext(sws);
        return {};
    }
    uint8_t* planes[4] = {image.bits(), nullptr, nullptr, nullptr};
    int strides[4] = {int(image.bytesPerLine()), 0, 0, 0};
    sws_scale(sws, frame->data, frame->linesize, 0, frame->height, planes, strides);
    sws_freeContext(sws);
    return image;
}

} // namespace

bool available()
{
    return avformat_version() > 0 && avcodec_version() > 0;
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
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec)
        return {};
    std::unique_ptr<AVCodecContext, CodecCloser> decoder(avcodec_alloc_context3(codec));
    if (!decoder || avcodec_parameters_to_context(decoder.get(), stream->codecpar) < 0)
        return {};
    decoder->thread_count = 1;
    if (avcodec_open2(decoder.get(), codec, nullptr) < 0)
        return {};
    std::unique_ptr<AVFrame, FrameFree> frame(av_frame_alloc());
    std::unique_ptr<AVPacket, PacketFree> packet(av_packet_alloc());
    if (!frame || !packet)
        return {};

    bool got = false;
    bool flushing = false;
    for (int packets = 0; !got && packets < kMaxPackets; ++packets) {
        if (!flushing) {
            const int rc = av_read_frame(movie.format.get(), packet.get());
            if (rc < 0) {
                flushing = true;
                avcodec_send_packet(decoder.get(), nullptr);
            } else {
                const bool ours = packet->stream_index == movie.stream;
                if (ours)
                    avcodec_send_packet(decoder.get(), packet.get());
                av_packet_unref(packet.get());
                if (!ours)
                    continue;
            }
        }
        const int rc = avcodec_receive_frame(decoder.get(), frame.get());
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
            const int got = avcodec_receive_frame(decoder.get(), frame.get());
            if (got == 0)
                return true;
            if (got != AVERROR(EAGAIN) || flushing)
                return false;
            const int rc = av_read_frame(movie.format.get(), packet.get());
            if (rc < 0) {
                flushing = true;
                avcodec_send_packet(decoder.get(), nullptr);
                continue;
            }
            if (packet->stream_index == movie.stream)
                avcodec_send_packet(decoder.get(), packet.get());
            av_packet_unref(packet.get());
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
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec || stream->codecpar->width <= 0 || stream->codecpar->height <= 0)
        return nullptr;
    state->decoder.reset(avcodec_alloc_context3(codec));
    if (!state->decoder || avcodec_parameters_to_context(state->decoder.get(), stream->codecpar) < 0)
        return nullptr;
    state->decoder->thread_count = 1;
    if (avcodec_open2(state->decoder.get(), codec, nullptr) < 0)
        return nullptr;
    state->frame.reset(av_frame_alloc());
    state->packet.reset(av_packet_alloc());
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
    const AVRational rate = av_guess_frame_rate(d->movie.format.get(), d->stream(), nullptr);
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
    if (av_seek_frame(d->movie.format.get(), d->movie.stream, target, AVSEEK_FLAG_BACKWARD) < 0)
        return false;
    avcodec_flush_buffers(d->decoder.get());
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
