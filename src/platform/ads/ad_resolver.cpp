#include "platform/ads/ad_resolver.h"

#include <stb_image.h>

#include <set>

#include "platform/ads/blocking_fetch.h"
#include "platform/ads/vast_document.h"
#include "platform/media/video_decoder.h"

namespace cw::ads {
namespace {

void Merge(const VastDocument& doc, ResolvedAd& ad) {
    ad.impressions.insert(ad.impressions.end(), doc.impressions.begin(), doc.impressions.end());
    for (const auto& [event, uris] : doc.tracking)
        ad.tracking[event].insert(ad.tracking[event].end(), uris.begin(), uris.end());
}

}  // namespace

ResolveResult ResolveAd(const std::string& url, const AdLimits& limits,
                        const std::atomic<bool>& stop) {
    ResolveResult out;
    std::set<std::string> seen;
    std::string next = url;
    for (int depth = 0;; ++depth) {
        if (!seen.insert(next).second) {
            out.error = "wrapper loop at " + next;
            return out;
        }
        const FetchResult fetched =
            BlockingFetch(next, limits.timeoutSeconds, limits.maxDocumentBytes, stop);
        if (!fetched.ok) {
            out.error = "ad request failed: " + fetched.error;
            return out;
        }
        const VastReadResult read = ReadVast(fetched.body);
        if (!read.ok) {
            out.error = read.error;
            return out;
        }
        Merge(read.document, out.ad);
        if (!read.document.wrapper) {
            out.ad.mediaType = read.document.mediaType;
            out.ad.clickThrough = read.document.clickThrough;
            next = read.document.mediaUri;
            break;
        }
        if (depth + 1 > limits.maxWrapperDepth) {
            out.error = "more than " + std::to_string(limits.maxWrapperDepth) + " wrappers";
            return out;
        }
        next = read.document.nextUri;
    }

    const FetchResult media =
        BlockingFetch(next, limits.timeoutSeconds, limits.maxCreativeBytes, stop);
    if (!media.ok) {
        out.error = "creative request failed: " + media.error;
        return out;
    }
    if (IsImageType(out.ad.mediaType)) {
        int w = 0, h = 0, channels = 0;
        const auto* bytes = reinterpret_cast<const stbi_uc*>(media.body.data());
        if (!stbi_info_from_memory(bytes, static_cast<int>(media.body.size()), &w, &h, &channels) ||
            w <= 0 || h <= 0 || w > 4096 || h > 4096) {
            out.error = "creative is not a PNG or JPEG image of at most 4096x4096";
            return out;
        }
        out.ad.width = w;
        out.ad.height = h;
    } else {
        // A video is opened and its first frame decoded here, so one that cannot play fails
        // its load instead of showing an empty screen.
        std::string why;
        const auto video = media::VideoDecoder::Open(media.body, media::VideoLimits{}, why);
        if (!video) {
            out.error = "creative is not a playable video: " + why;
            return out;
        }
        out.ad.width = video->width();
        out.ad.height = video->height();
        out.ad.seconds = video->duration();
    }
    out.ad.creative = media.body;
    out.ok = true;
    return out;
}

}  // namespace cw::ads
