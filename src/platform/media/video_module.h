#pragma once

// The plain-C table through which the game reaches the video decoder module, a shared object
// loaded only when the first video opens, so the FFmpeg libraries it links cost a launch
// nothing. Both sides are built from this header; `abi` guards against a module left behind by
// another build.
#include <cstddef>
#include <cstdint>

extern "C" {

// Where the module sends FFmpeg's own messages while it works for a caller: one whole line each,
// "FFmpeg <level>: <text>", on the caller's thread. FFmpeg never writes to standard error.
typedef void (*CwVideoMessageSink)(const char* line, void* user);

struct CwVideoModule {
    int abi;  // kVideoModuleAbi of the build that made the module
    // A decoder for `size` bytes of video (copied), or null with a reason in `error` (of
    // `errorSize` bytes, always terminated). FFmpeg's messages while it opens and, later, while
    // it decodes go to `messages` with `user` (null: dropped).
    void* (*open)(const char* bytes, std::size_t size, int maxWidth, int maxHeight,
                  double maxSeconds, char* error, std::size_t errorSize,
                  CwVideoMessageSink messages, void* user);
    void (*close)(void* video);
    int (*width)(const void* video);
    int (*height)(const void* video);
    double (*duration)(const void* video);
    // Decodes forward to the frame shown at `seconds` and writes it to `rgba` (width x height x
    // 4 bytes); 1 when it wrote a frame, 0 when nothing newer is due.
    int (*frameAt)(void* video, double seconds, std::uint8_t* rgba);
};

// The module's one exported symbol (kVideoModuleEntry).
const CwVideoModule* cw_video_module();
}

namespace cw::media {

inline constexpr int kVideoModuleAbi = 2;
inline constexpr const char* kVideoModuleEntry = "cw_video_module";
inline constexpr const char* kVideoModuleFile = "cw_video.so";

}  // namespace cw::media
