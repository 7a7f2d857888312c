#pragma once

#include <optional>
#include <string>

namespace devserver {

// PNG creatives drawn here rather than shipped: "banner.png" (320x50), "interstitial.png"
// (320x480); "not-an-image.png" is text under an image name. Nothing for other names.
std::optional<std::string> Creative(const std::string& name);

}  // namespace devserver
