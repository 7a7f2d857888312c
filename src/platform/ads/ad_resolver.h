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
    std::string clickThrough;
};

struct ResolveResult {
    bool ok = false;
    ResolvedAd ad;      // when not ok: the Error addresses of the documents read so far
    std::string error;  // one line for the log when not ok
    int errorCode = 0;  // when not ok: the VAST error code to report to ad.errors
};

// One GET of `url` whose body may be at most `maxBytes`; reports to `done` once, before it
// returns or later.
using AdFetch = std::function<void(const std::string& url, std::size_t maxBytes, FetchDone done)>;

// Fetches the VAST document at `url`, follows its wrappers (at most maxWrapperDepth, never the
// same address twice), fetches the creative and checks it, one request after another through
// `fetch`, then reports to `done` once. Each step waits for the answer to the one before, so
// with a fetch that answers later the resolution returns at once and goes on from the answers;
// an answer never given leaves `done` never called. What the video decoder itself says about a
// video creative goes to `log` (null: the log of the context current where it is checked).
void ResolveAd(const std::string& url, const AdLimits& limits, AdFetch fetch,
               std::function<void(ResolveResult)> done, LogSinks* log = nullptr);

}  // namespace cw::ads
