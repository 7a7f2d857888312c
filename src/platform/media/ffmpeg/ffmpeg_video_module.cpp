// The video decoder module: FFmpeg behind the plain table of video_module.h. Built as a shared
// object of its own, so only a game that opens a video loads FFmpeg.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "platform/media/video_module.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

namespace {

// FFmpeg's log is one callback for the whole process; what it says while this module works for
// a caller goes to that caller's sink, a line at a time, and nothing goes to standard error.
struct MessageTarget {
    CwVideoMessageSink sink = nullptr;
    void* user = nullptr;
};
thread_local MessageTarget tlsTarget;
thread_local std::string tlsLine;     // a message FFmpeg is still writing in pieces
thread_local int tlsPrintPrefix = 1;  // FFmpeg's own state for the "[codec @ ...]" prefix

const char* LevelName(int level) {
    if (level <= AV_LOG_FATAL) return "fatal";
    if (level <= AV_LOG_ERROR) return "error";
    if (level <= AV_LOG_WARNING) return "warning";
    return "info";
}

void OnMessage(void* avcl, int level, const char* format, va_list args) {
    if (level > AV_LOG_INFO) return;  // what FFmpeg itself would print by default
    char text[1024];
    av_log_format_line2(avcl, level, format, args, text, sizeof text, &tlsPrintPrefix);
    if (!tlsTarget.sink) return;  // not said while working for a caller of ours
    if (tlsLine.empty()) tlsLine = std::string("FFmpeg ") + LevelName(level) + ": ";
    tlsLine += text;
    if (tlsLine.empty() || tlsLine.back() != '\n') return;
    while (!tlsLine.empty() && (tlsLine.back() == '\n' || tlsLine.back() == '\r'))
        tlsLine.pop_back();
    tlsTarget.sink(tlsLine.c_str(), tlsTarget.user);
    tlsLine.clear();
}

// FFmpeg's messages go to `target` for the scope's lifetime.
class Speaking {
public:
    explicit Speaking(MessageTarget target) : previous_(tlsTarget) { tlsTarget = target; }
    ~Speaking() {
        tlsLine.clear();
        tlsTarget = previous_;
    }
    Speaking(const Speaking&) = delete;
    Speaking& operator=(const Speaking&) = delete;

private:
    MessageTarget previous_;
};

// The encoded bytes, read by FFmpeg through a memory reader instead of a file.
struct Source {
    std::string bytes;
    std::size_t at = 0;
};

int ReadPacket(void* opaque, std::uint8_t* buf, int size) {
    auto* s = static_cast<Source*>(opaque);
    const std::size_t left = s->bytes.size() - s->at;
    if (left == 0) return AVERROR_EOF;
    const std::size_t n = std::min(left, static_cast<std::size_t>(size));
    std::memcpy(buf, s->bytes.data() + s->at, n);
    s->at += n;
    return static_cast<int>(n);
}

std::int64_t Seek(void* opaque, std::int64_t offset, int whence) {
    auto* s = static_cast<Source*>(opaque);
    const auto size = static_cast<std::int64_t>(s->bytes.size());
    if (whence == AVSEEK_SIZE) return size;
    std::int64_t to = offset;
    if ((whence & ~AVSEEK_FORCE) == SEEK_CUR) to += static_cast<std::int64_t>(s->at);
    else if ((whence & ~AVSEEK_FORCE) == SEEK_END) to += size;
    if (to < 0 || to > size) return -1;
    s->at = static_cast<std::size_t>(to);
    return to;
}

struct Video {
    Source source;
    MessageTarget messages;
    AVIOContext* io = nullptr;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* scale = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    int stream = -1;
    double timeBase = 0;
    double duration = 0;
    bool ended = false;
    bool pending = false;     // `frame` holds the next decoded frame, not yet written out
    double lastWritten = -1;  // presentation time of the frame last written
    int width = 0, height = 0, pixelFormat = -1;  // of the first frame; the scaler is made for it

    ~Video() {
        av_frame_free(&frame);
        av_packet_free(&packet);
        sws_freeContext(scale);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
        if (io) av_freep(&io->buffer);
        avio_context_free(&io);
    }

    // The next decoded frame into `frame`; false at the end or on a decoding error.
    bool Decode() {
        while (true) {
            const int got = avcodec_receive_frame(codec, frame);
            if (got == 0) return true;
            if (got != AVERROR(EAGAIN) || ended) return false;
            if (av_read_frame(format, packet) < 0) {
                ended = true;
                avcodec_send_packet(codec, nullptr);  // drain what the decoder holds
                continue;
            }
            if (packet->stream_index == stream) avcodec_send_packet(codec, packet);
            av_packet_unref(packet);
        }
    }

    double Time(const AVFrame& f) const {
        const std::int64_t pts = f.best_effort_timestamp;
        return pts == AV_NOPTS_VALUE ? lastWritten + 1.0 / 30 : static_cast<double>(pts) * timeBase;
    }

    // A frame the scaler was not made for (the stream changed size or format midway) ends it.
    bool Fits(const AVFrame& f) const {
        return f.width == width && f.height == height && f.format == pixelFormat;
    }

    void Write(std::uint8_t* rgba) {
        std::uint8_t* planes[4] = {rgba, nullptr, nullptr, nullptr};
        int strides[4] = {width * 4, 0, 0, 0};
        sws_scale(scale, frame->data, frame->linesize, 0, height, planes, strides);
        lastWritten = Time(*frame);
    }
};

// The decoder, or null with `error` saying why (not a video, too large, no first frame).
std::unique_ptr<Video> Open(std::string bytes, int maxWidth, int maxHeight, double maxSeconds,
                            std::string& error) {
    auto d = std::make_unique<Video>();
    d->source.bytes = std::move(bytes);
    constexpr int kBuffer = 32 * 1024;
    auto* buffer = static_cast<unsigned char*>(av_malloc(kBuffer));
    d->io = avio_alloc_context(buffer, kBuffer, 0, &d->source, &ReadPacket, nullptr, &Seek);
    d->format = avformat_alloc_context();
    if (!buffer || !d->io || !d->format) {
        if (!d->io) av_free(buffer);
        error = "out of memory";
        return nullptr;
    }
    d->format->pb = d->io;
    // Only the containers an ad may carry; other demuxers never see outside bytes.
    d->format->format_whitelist = av_strdup("mov,mp4,m4a,3gp,3g2,mj2,matroska,webm");
    if (avformat_open_input(&d->format, nullptr, nullptr, nullptr) < 0) {
        error = "not a video";  // the call freed the context
        return nullptr;
    }
    if (avformat_find_stream_info(d->format, nullptr) < 0) {
        error = "the video's streams cannot be read";
        return nullptr;
    }
    const AVCodec* decoder = nullptr;
    d->stream = av_find_best_stream(d->format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (d->stream < 0 || !decoder) {
        error = "no video stream that can be decoded";
        return nullptr;
    }
    const AVStream* stream = d->format->streams[d->stream];
    const AVCodecParameters* p = stream->codecpar;
    if (p->width <= 0 || p->height <= 0 || p->width > maxWidth || p->height > maxHeight) {
        error = "video size " + std::to_string(p->width) + "x" + std::to_string(p->height) +
                " is outside the limits";
        return nullptr;
    }
    d->timeBase = av_q2d(stream->time_base);
    if (stream->duration != AV_NOPTS_VALUE) d->duration = stream->duration * d->timeBase;
    else if (d->format->duration != AV_NOPTS_VALUE)
        d->duration = static_cast<double>(d->format->duration) / AV_TIME_BASE;
    if (!(d->duration > 0) || d->duration > maxSeconds) {
        error = "video length is outside the limits";
        return nullptr;
    }
    d->codec = avcodec_alloc_context3(decoder);
    if (!d->codec || avcodec_parameters_to_context(d->codec, p) < 0 ||
        avcodec_open2(d->codec, decoder, nullptr) < 0) {
        error = "the video's codec cannot be opened";
        return nullptr;
    }
    d->packet = av_packet_alloc();
    d->frame = av_frame_alloc();
    if (!d->packet || !d->frame || !d->Decode()) {
        error = "the video has no frame that decodes";
        return nullptr;
    }
    if (d->frame->width != d->codec->width || d->frame->height != d->codec->height) {
        error = "the video's frames do not match its size";
        return nullptr;
    }
    d->width = d->codec->width;
    d->height = d->codec->height;
    d->pixelFormat = d->frame->format;
    d->scale =
        sws_getContext(d->width, d->height, static_cast<AVPixelFormat>(d->pixelFormat), d->width,
                       d->height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!d->scale) {
        error = "the video's pixel format cannot be converted";
        return nullptr;
    }
    d->pending = true;
    return d;
}

bool FrameAt(Video& d, double seconds, std::uint8_t* rgba) {
    // Every frame due by now is converted in turn, so a late caller still ends on the newest.
    bool wrote = false;
    while (d.pending && d.Fits(*d.frame) && d.Time(*d.frame) <= seconds) {
        d.Write(rgba);
        wrote = true;
        d.pending = d.Decode();
    }
    return wrote;
}

void* OpenEntry(const char* bytes, std::size_t size, int maxWidth, int maxHeight, double maxSeconds,
                char* error, std::size_t errorSize, CwVideoMessageSink messages, void* user) {
    std::string why;
    const MessageTarget target{messages, user};
    Speaking speaking(target);
    try {
        if (auto video = Open(std::string(bytes, size), maxWidth, maxHeight, maxSeconds, why)) {
            video->messages = target;
            return video.release();
        }
    } catch (const std::bad_alloc&) {  // no exception crosses the plain table
        why = "out of memory";
    }
    if (errorSize > 0) {
        const std::size_t n = std::min(why.size(), errorSize - 1);
        std::memcpy(error, why.data(), n);
        error[n] = '\0';
    }
    return nullptr;
}

const Video& Of(const void* video) { return *static_cast<const Video*>(video); }

constexpr CwVideoModule kModule{
    cw::media::kVideoModuleAbi,
    &OpenEntry,
    [](void* video) { delete static_cast<Video*>(video); },
    [](const void* video) { return Of(video).width; },
    [](const void* video) { return Of(video).height; },
    [](const void* video) { return Of(video).duration; },
    [](void* video, double seconds, std::uint8_t* rgba) {
        Video& v = *static_cast<Video*>(video);
        Speaking speaking(v.messages);
        return FrameAt(v, seconds, rgba) ? 1 : 0;
    },
};

}  // namespace

extern "C" __attribute__((visibility("default"))) const CwVideoModule* cw_video_module() {
    static const bool listening = (av_log_set_callback(&OnMessage), true);
    (void)listening;
    return &kModule;
}
