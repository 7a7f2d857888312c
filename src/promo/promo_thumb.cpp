#include "promo/promo_thumb.h"

#include "platform/services/http_client.h"

cw::ImageLimits PromoThumbLimits() {
    cw::ImageLimits limits;
    limits.maxBytes = 2 * 1024 * 1024;
    limits.maxSide = 2048;
    limits.timeoutSeconds = 10;
    return limits;
}

int StartThumbDownload(cw::HttpClient& http, const std::string& url,
                       const std::shared_ptr<ThumbDownload>& into) {
    return cw::DownloadImage(http, url, PromoThumbLimits(),
                             [into](const cw::DownloadedImage& image) { into->result = image; });
}
