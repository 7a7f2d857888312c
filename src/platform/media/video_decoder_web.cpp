// The browser build carries no FFmpeg (it would outweigh the rest of the page): every video is
// refused as it opens, so a video ad fails to load as one the decoder cannot read does.
#include "platform/media/video_decoder.h"

namespace cw::media {

struct VideoDecoder::Impl {};

VideoDecoder::VideoDecoder(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
VideoDecoder::~VideoDecoder() = default;

std::unique_ptr<VideoDecoder> VideoDecoder::Open(std::string, const VideoLimits&,
                                                 std::string& error, LogSinks*) {
    error = "video is not played in the browser build";
    return nullptr;
}

std::unique_ptr<VideoDecoder> VideoDecoder::OpenWithModule(const std::string&, std::string bytes,
                                                           const VideoLimits& limits,
                                                           std::string& error, LogSinks* log) {
    return Open(std::move(bytes), limits, error, log);
}

int VideoDecoder::width() const { return 0; }
int VideoDecoder::height() const { return 0; }
double VideoDecoder::duration() const { return 0; }
bool VideoDecoder::FrameAt(double, render::ImageRGBA&) { return false; }

}  // namespace cw::media
