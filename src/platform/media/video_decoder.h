#pragma once

#include <memory>
#include <string>

#include "platform/render/render_types.h"

namespace cw {
class LogSinks;
}

namespace cw::media {

// Limits on a video that came from outside: anything larger is refused before decoding.
struct VideoLimits {
    int maxWidth = 1920;
    int maxHeight = 1080;
    double maxSeconds = 60;
};

// Decodes a short video held in memory (MP4 or WebM, any codec the system's FFmpeg has) into
// RGBA frames, forward only. The decoding is done by the video decoder module (video_module.h),
// loaded when the first video opens: beside the running program in a build tree, else from
// <prefix>/CW_MODULE_DIR of an installed one. Not thread-safe; one decoder per playing video.
class VideoDecoder {
public:
    // The decoder, or null with `error` saying why (no decoder module, not a video, too large,
    // no first frame). The decoding library's own messages, while it opens and decodes, are
    // lines of `log` (null: the caller's context's), never of standard error; `log` must outlive
    // the decoder.
    static std::unique_ptr<VideoDecoder> Open(std::string bytes, const VideoLimits& limits,
                                              std::string& error, LogSinks* log = nullptr);
    // The same with the decoder module at `modulePath`.
    static std::unique_ptr<VideoDecoder> OpenWithModule(const std::string& modulePath,
                                                        std::string bytes,
                                                        const VideoLimits& limits,
                                                        std::string& error,
                                                        LogSinks* log = nullptr);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    int width() const;
    int height() const;
    double duration() const;  // seconds
    // Decodes forward to the frame shown at `seconds` from the start and writes it to `out`.
    // Returns false when nothing newer than the last frame written is due (also past the end),
    // leaving `out` as it was.
    bool FrameAt(double seconds, render::ImageRGBA& out);

private:
    struct Impl;
    explicit VideoDecoder(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace cw::media
