#include "video_creative.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
}

namespace devserver {
namespace {

constexpr int kWidth = 320, kHeight = 480, kFps = 15;

// The muxer writes into memory; MP4 seeks back to fill in its index.
struct Sink {
    std::string bytes;
    std::size_t at = 0;
};

int WritePacket(void* opaque, std::uint8_t* buf, int size) {  // not const before FFmpeg 6.1
    auto* s = static_cast<Sink*>(opaque);
    const std::size_t n = static_cast<std::size_t>(size);
    if (s->bytes.size() < s->at + n) s->bytes.resize(s->at + n);
    std::memcpy(s->bytes.data() + s->at, buf, n);
    s->at += n;
    return size;
}

std::int64_t SeekSink(void* opaque, std::int64_t offset, int whence) {
    auto* s = static_cast<Sink*>(opaque);
    if (whence == AVSEEK_SIZE) return static_cast<std::int64_t>(s->bytes.size());
    std::int64_t to = offset;
    if ((whence & ~AVSEEK_FORCE) == SEEK_CUR) to += static_cast<std::int64_t>(s->at);
    else if ((whence & ~AVSEEK_FORCE) == SEEK_END) to += static_cast<std::int64_t>(s->bytes.size());
    if (to < 0) return -1;
    s->at = static_cast<std::size_t>(to);
    return to;
}

// Frame `n` in YUV 4:2:0: the stripes shifted by n, and a progress bar along the bottom.
void Draw(AVFrame& f, int n, int frames) {
    const int bar = kWidth * (n + 1) / frames;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const bool stripe = ((x + y + 2 * n) / 16) % 2 == 0;
            const bool filled = y >= kHeight - 24 && x < bar;
            // Magenta (230, 60, 160) and slate (40, 40, 60) in BT.601.
            f.data[0][y * f.linesize[0] + x] = filled ? 235 : stripe ? 113 : 43;
            if (x % 2 == 0 && y % 2 == 0) {
                f.data[1][(y / 2) * f.linesize[1] + x / 2] = filled ? 128 : stripe ? 153 : 139;
                f.data[2][(y / 2) * f.linesize[2] + x / 2] = filled ? 128 : stripe ? 192 : 125;
            }
        }
}

std::string Encode(double seconds) {
    const int frames = std::max(1, static_cast<int>(seconds * kFps + 0.5));
    Sink sink;
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    AVFormatContext* format = nullptr;
    if (!codec || avformat_alloc_output_context2(&format, nullptr, "mp4", nullptr) < 0) return {};
    AVCodecContext* enc = avcodec_alloc_context3(codec);
    AVStream* stream = avformat_new_stream(format, nullptr);
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    constexpr int kBuffer = 64 * 1024;
    auto* buffer = static_cast<unsigned char*>(av_malloc(kBuffer));
    AVIOContext* io =
        avio_alloc_context(buffer, kBuffer, 1, &sink, nullptr, &WritePacket, &SeekSink);
    bool ok = enc && stream && frame && packet && io;
    if (ok) {
        enc->width = kWidth;
        enc->height = kHeight;
        enc->time_base = {1, kFps};
        enc->framerate = {kFps, 1};
        enc->pix_fmt = AV_PIX_FMT_YUV420P;
        enc->gop_size = kFps;
        enc->bit_rate = 400000;
        if (format->oformat->flags & AVFMT_GLOBALHEADER) enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        ok = avcodec_open2(enc, codec, nullptr) >= 0 &&
             avcodec_parameters_from_context(stream->codecpar, enc) >= 0;
        stream->time_base = enc->time_base;
        format->pb = io;
        ok = ok && avformat_write_header(format, nullptr) >= 0;
        frame->format = enc->pix_fmt;
        frame->width = kWidth;
        frame->height = kHeight;
        ok = ok && av_frame_get_buffer(frame, 0) >= 0;
    }
    auto drain = [&] {
        while (avcodec_receive_packet(enc, packet) == 0) {
            av_packet_rescale_ts(packet, enc->time_base, stream->time_base);
            packet->stream_index = stream->index;
            if (av_interleaved_write_frame(format, packet) < 0) ok = false;
        }
    };
    for (int n = 0; ok && n < frames; ++n) {
        ok = av_frame_make_writable(frame) >= 0;
        Draw(*frame, n, frames);
        frame->pts = n;
        ok = ok && avcodec_send_frame(enc, frame) >= 0;
        drain();
    }
    if (ok) {
        avcodec_send_frame(enc, nullptr);
        drain();
        ok = av_write_trailer(format) >= 0;
    }
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&enc);
    avformat_free_context(format);
    if (io) av_freep(&io->buffer);
    else av_free(buffer);
    avio_context_free(&io);
    return ok ? sink.bytes : std::string();
}

}  // namespace

const std::string& StripedVideo(double seconds) {
    static std::mutex mutex;
    static std::map<double, std::string> made;
    std::lock_guard lock(mutex);
    auto it = made.find(seconds);
    if (it == made.end()) it = made.emplace(seconds, Encode(seconds)).first;
    return it->second;
}

}  // namespace devserver
