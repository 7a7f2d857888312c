#include "platform/ads/ad_resolver.h"

#include <stb_image.h>

#include <memory>
#include <set>
#include <utility>

#include "platform/ads/vast_document.h"
#include "platform/media/video_decoder.h"

namespace cw::ads {
namespace {

void Merge(const VastDocument& doc, ResolvedAd& ad) {
    ad.impressions.insert(ad.impressions.end(), doc.impressions.begin(), doc.impressions.end());
    for (const auto& [event, uris] : doc.tracking)
        ad.tracking[event].insert(ad.tracking[event].end(), uris.begin(), uris.end());
    ad.progress.insert(ad.progress.end(), doc.progress.begin(), doc.progress.end());
}

// Fills in the creative's picture size (and a video's play time); the reason when it cannot be
// shown, and its VAST error code in `code`.
std::string CheckCreative(const std::string& body, ResolvedAd& ad, LogSinks* log, int& code) {
    code = 405;
    if (IsImageType(ad.mediaType)) {
        int w = 0, h = 0, channels = 0;
        const auto* bytes = reinterpret_cast<const stbi_uc*>(body.data());
        const bool read =
            stbi_info_from_memory(bytes, static_cast<int>(body.size()), &w, &h, &channels);
        if (read && (w > 4096 || h > 4096)) code = 203;
        if (!read || w <= 0 || h <= 0 || w > 4096 || h > 4096)
            return "creative is not a PNG or JPEG image of at most 4096x4096";
        ad.width = w;
        ad.height = h;
        return "";
    }
    // A video is opened and its first frame decoded here, so one that cannot play fails its
    // load instead of showing an empty screen.
    std::string why;
    const auto video = media::VideoDecoder::Open(body, media::VideoLimits{}, why, log);
    if (!video) return "creative is not a playable video: " + why;
    ad.width = video->width();
    ad.height = video->height();
    ad.seconds = video->duration();
    return "";
}

// One ad's resolution in progress. Each pending request holds it, so it lives until the last
// answer has been handled, or goes unreported with a request that is dropped.
class Resolution : public std::enable_shared_from_this<Resolution> {
public:
    Resolution(const AdLimits& limits, AdFetch fetch, std::function<void(ResolveResult)> done,
               LogSinks* log)
        : limits_(limits), fetch_(std::move(fetch)), done_(std::move(done)), log_(log) {}

    void FetchDocument(const std::string& url) {
        if (!seen_.insert(url).second) return Fail(300, "wrapper loop at " + url);
        fetch_(url, limits_.maxDocumentBytes,
               [self = shared_from_this()](FetchResult r) { self->OnDocument(std::move(r)); });
    }

private:
    void OnDocument(FetchResult fetched) {
        // Past a wrapper, a document that does not come is the wrapper's fault.
        if (!fetched.ok)
            return Fail(wrappers_ > 0 ? 301 : 900, "ad request failed: " + fetched.error);
        const VastReadResult read = ReadVast(fetched.body);
        // A wrapper that allows no more wrappers after it: one that comes is not followed.
        if (read.ok && read.document.wrapper && !followWrappers_)
            return Fail(303, "a wrapper where the one before allows only an InLine ad");
        const auto& errors = read.document.errors;
        out_.ad.errors.insert(out_.ad.errors.end(), errors.begin(), errors.end());
        if (!read.ok) return Fail(read.errorCode, read.error);
        Merge(read.document, out_.ad);
        if (!read.document.wrapper) {
            out_.ad.mediaType = read.document.mediaType;
            out_.ad.mediaUri = read.document.mediaUri;
            out_.ad.clickThrough = read.document.clickThrough;
            fetch_(read.document.mediaUri, limits_.maxCreativeBytes,
                   [self = shared_from_this()](FetchResult r) { self->OnCreative(std::move(r)); });
            return;
        }
        followWrappers_ = read.document.followAdditionalWrappers;
        if (++wrappers_ > limits_.maxWrapperDepth)
            return Fail(302, "more than " + std::to_string(limits_.maxWrapperDepth) + " wrappers");
        FetchDocument(read.document.nextUri);
    }

    void OnCreative(FetchResult media) {
        if (!media.ok)
            return Fail(media.timedOut ? 402 : 401, "creative request failed: " + media.error);
        int code = 0;
        if (std::string why = CheckCreative(media.body, out_.ad, log_, code); !why.empty())
            return Fail(code, why);
        out_.ad.creative = std::move(media.body);
        out_.ok = true;
        Report();
    }

    void Fail(int code, std::string error) {
        out_.errorCode = code;
        out_.error = std::move(error);
        Report();
    }

    void Report() {
        auto done = std::exchange(done_, nullptr);
        if (done) done(std::move(out_));
    }

    AdLimits limits_;
    AdFetch fetch_;
    std::function<void(ResolveResult)> done_;
    LogSinks* log_;
    std::set<std::string> seen_;
    int wrappers_ = 0;
    bool followWrappers_ = true;  // as the last wrapper read allows
    ResolveResult out_;
};

}  // namespace

void ResolveAd(const std::string& url, const AdLimits& limits, AdFetch fetch,
               std::function<void(ResolveResult)> done, LogSinks* log) {
    std::make_shared<Resolution>(limits, std::move(fetch), std::move(done), log)
        ->FetchDocument(url);
}

}  // namespace cw::ads
