#pragma once

#include <atomic>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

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
    std::vector<std::string> impressions;  // from every document of the chain
    std::map<std::string, std::vector<std::string>> tracking;
    std::string clickThrough;
};

struct ResolveResult {
    bool ok = false;
    ResolvedAd ad;
    std::string error;  // one line for the log when not ok
};

// Fetches the VAST document at `url`, follows its wrappers (at most maxWrapperDepth, never
// the same address twice) and fetches the creative. Blocking: runs on the SDK's worker.
ResolveResult ResolveAd(const std::string& url, const AdLimits& limits,
                        const std::atomic<bool>& stop);

}  // namespace cw::ads
