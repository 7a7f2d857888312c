#pragma once

#include <atomic>
#include <cstddef>
#include <string>

#include "platform/ads/ad_fetcher.h"

namespace cw::ads {

// One HTTP GET on the calling thread (the SDK's worker), for http and https only, redirects
// included. Desktop only: a browser page cannot wait for an answer (see AdFetcher). Ends with an
// error after `timeoutSeconds`, past `maxBytes`, or soon after `stop` turns true.
FetchResult BlockingFetch(const std::string& url, int timeoutSeconds, std::size_t maxBytes,
                          const std::atomic<bool>& stop);

}  // namespace cw::ads
