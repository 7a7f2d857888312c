#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/ads/ad_fetcher.h"
#include "platform/ads/vast_document.h"

namespace cw {
class LogSinks;
}

namespace cw::ads {

// Limits on everything the ad server sends: it is outside input.
struct AdLimits {
    int timeoutSeconds = 8;  // each request
    std::size_t maxDocumentBytes = 256 * 1024;
    std::size_t maxCreativeBytes = 8 * 1024 * 1024;
    int maxWrapperDepth = 5;
    std::size_t maxAdsPerDocument = 16;  // the rest of a longer document is ignored
    int maxRequests = 40;                // documents and creatives of one resolution together
    int maxAdsPerAnswer = 5;  // a longer pod plays its first ones: each creative is held in memory
};

// A fetched ad, ready to show: its decoded creative and the addresses to tell about it.
struct ResolvedAd {
    std::string mediaType;
    std::string creative;                  // the creative's bytes
    int width = 0, height = 0;             // the creative's picture size
    double seconds = 0;                    // video creatives: play time
    std::string mediaUri;                  // where the creative came from
    std::vector<std::string> impressions;  // from every document of the chain
    std::vector<std::string> errors;       // <Error> addresses of every document read
    std::map<std::string, std::vector<std::string>> tracking;
    std::vector<ProgressMark> progress;
    ProgressMark skipOffset;  // when the skip control appears; neither time set: never
    std::string clickThrough;
};

// An ad of the answer that could not be used: where to tell it and what.
struct FailedAd {
    std::vector<std::string> errors;  // the Error addresses of its chain
    int code = 0;                     // the VAST error code
    std::string mediaUri;             // its creative's address, when it got that far
    std::string error;                // one line for the log
};

struct ResolveResult {
    bool ok = false;
    // The first ad to play. When not ok: the Error addresses of every chain that failed.
    ResolvedAd ad;
    std::string error;             // one line for the log when not ok: the first failure's
    int errorCode = 0;             // when not ok: the first failure's VAST error code
    std::vector<ResolvedAd> more;  // the rest of a pod, to play after `ad` in this order
    std::vector<FailedAd> failed;  // every ad that failed, also those others stood in for
};

// One GET of `url` whose body may be at most `maxBytes`; reports to `done` once, before it
// returns or later.
using AdFetch = std::function<void(const std::string& url, std::size_t maxBytes, FetchDone done)>;

// Fetches the VAST document at `url`, follows its wrappers (at most maxWrapperDepth, never an
// address of the chain again), fetches the creative and checks it, one request after another
// through `fetch`, then reports to `done` once.
//
// A document with a pod (ads with a `sequence`) gives every pod ad that can be shown, in
// sequence order; a pod ad that fails is replaced by the next unused stand-alone ad of that
// document that works, or left out. A document of stand-alone ads only (a buffet) gives its
// first that works. A wrapper's next document may give a pod only when the wrapper says
// allowMultipleAds; otherwise only its first stand-alone ad counts. A wrapper whose next
// document gives no ad is stood in for by a stand-alone ad only when it says fallbackOnNoAd;
// an inline ad that fails always may be. Each step waits for the answer to the one before, so
// with a fetch that answers later the resolution returns at once and goes on from the answers;
// an answer never given leaves `done` never called. What the video decoder itself says about a
// video creative goes to `log` (null: the log of the context current where it is checked).
void ResolveAd(const std::string& url, const AdLimits& limits, AdFetch fetch,
               std::function<void(ResolveResult)> done, LogSinks* log = nullptr);

}  // namespace cw::ads
