#pragma once

#include <optional>
#include <string>

namespace devserver {

// Creatives drawn here rather than shipped: "banner.png" (320x50), "interstitial.png"
// (320x480), "video.mp4" (5 s, 320x480); "not-an-image.png" and "not-a-video.mp4" are text
// under those names. Nothing for other names.
std::optional<std::string> Creative(const std::string& name);

}  // namespace devserver
