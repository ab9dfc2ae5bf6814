#include "platform/movie.h"

#include <QFile>

#include <cmath>
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/display.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include "framework/guard.h"
#include "platform/filetypes.h"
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
