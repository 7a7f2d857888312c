#include "platform/media/video_decoder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "platform/ads/blocking_fetch.h"
#include "platform/core/log.h"
#include "support/dev_server.h"
#include "support/temp_dir.h"

namespace cw::media {
namespace {

// The development server's test film: 5 s of moving stripes at 15 frames a second.
std::string TestFilm(const DevServerProcess& server) {
    std::atomic<bool> stop{false};
    return ads::BlockingFetch(server.Url("/creatives/video.mp4"), 10, 8 << 20, stop).body;
}

TEST(VideoDecoder, PlaysForwardFrameByFrameAndHoldsTheLastFrame) {
    DevServerProcess server;
    std::string error;
    const auto video = VideoDecoder::Open(TestFilm(server), VideoLimits{}, error);
    ASSERT_TRUE(video) << error;
    EXPECT_EQ(video->width(), 320);
    EXPECT_EQ(video->height(), 480);
    EXPECT_NEAR(video->duration(), 5.0, 0.1);

    render::ImageRGBA first, later;
    ASSERT_TRUE(video->FrameAt(0, first));
    ASSERT_EQ(first.width, 320);
    // The stripes in the ad's magenta, decoded to RGBA.
    const auto p = first.At(4, 4);
    EXPECT_GT(p.r, 180);
    EXPECT_LT(p.g, 110);
    EXPECT_FALSE(video->FrameAt(0.01, later));  // the next frame is not due yet
    ASSERT_TRUE(video->FrameAt(2.5, later));
    EXPECT_NE(later.pixels, first.pixels);   // the stripes moved
    ASSERT_TRUE(video->FrameAt(60, later));  // late: skips to the last frame
    EXPECT_FALSE(video->FrameAt(61, later));
}

TEST(VideoDecoder, RefusesWhatCannotPlayWithAReason) {
    DevServerProcess server;
    const std::string film = TestFilm(server);
    ASSERT_GT(film.size(), 1000u);
    struct Case {
        const char* name;
        std::string bytes;
        VideoLimits limits;
    };
    const Case cases[] = {
        {"Empty", "", {}},
        {"Text", "this is not a film\n", {}},
        {"PngSignature", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(64, '\0'), {}},
        {"CutInHalf", film.substr(0, film.size() / 2), {}},  // its index is at the end
        {"TooWide", film, {100, 1080, 60}},
        {"TooLong", film, {1920, 1080, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(VideoDecoder::Open(c.bytes, c.limits, error));
        EXPECT_FALSE(error.empty());
    }
}

// What FFmpeg says about bytes it refuses is a line of the caller's log, one per message with
// its level, and nothing of it reaches standard error.
TEST(VideoDecoder, TheDecodersOwnMessagesGoToTheLogNotStandardError) {
    LogCapture log;
    const std::string picture = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(64, '\0');
    std::string error;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(VideoDecoder::Open(picture, VideoLimits{}, error));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    bool said = false;
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        said |= line.rfind("FFmpeg error: ", 0) == 0;
    }
    EXPECT_TRUE(said) << "no FFmpeg line in the log";
}

// Without a working decoder module a film is refused like one that cannot play, with a reason
// that names the module.
TEST(VideoDecoder, RefusesAFilmWhenTheDecoderModuleCannotServe) {
    DevServerProcess server;
    const std::string film = TestFilm(server);
    TempDir tmp;
    struct Case {
        const char* name;
        std::string module;
        const char* reason;
    };
    const Case cases[] = {
        {"Missing", tmp.file("cw_video.so"), "cannot be loaded"},
        {"NotASharedObject", tmp.write("cw_video.so.txt", "not code\n"), "cannot be loaded"},
        {"WithoutTheEntry", "libm.so.6", "is not a video decoder module"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(VideoDecoder::OpenWithModule(c.module, film, VideoLimits{}, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_NE(error.find(c.module), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace cw::media
