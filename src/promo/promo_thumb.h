#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/services/image_download.h"

namespace cw {
class HttpClient;
}

// The picture limits every promotion thumbnail is held to.
cw::ImageLimits PromoThumbLimits();

// One thumbnail download as a widget keeps it: finished once the picture arrived or failed.
struct ThumbDownload {
    std::optional<cw::DownloadedImage> result;
    bool finished() const { return result.has_value(); }
};

// Starts downloading `url` into `into`; returns the request id.
int StartThumbDownload(cw::HttpClient& http, const std::string& url,
                       const std::shared_ptr<ThumbDownload>& into);
