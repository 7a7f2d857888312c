#include "platform/ads/ad_fetcher.h"

#include "platform/ads/blocking_fetch.h"

namespace cw::ads {

AdFetcher::~AdFetcher() = default;

void AdFetcher::Get(const std::string& url, int timeoutSeconds, std::size_t maxBytes,
                    const std::atomic<bool>& stop, FetchDone done) {
    done(BlockingFetch(url, timeoutSeconds, maxBytes, stop));
}

}  // namespace cw::ads
