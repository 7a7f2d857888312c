#pragma once

#include <atomic>
#include <cstddef>
#include <string>

namespace cw::ads {

struct FetchResult {
    bool ok = false;  // finished with a 2xx status within the limits
    std::string body;
    std::string error;  // one line when not ok
};

// One HTTP GET on the calling thread (the SDK's worker), for http and https only, redirects
// included. Ends with an error after `timeoutSeconds`, past `maxBytes`, or soon after `stop`
// turns true.
FetchResult BlockingFetch(const std::string& url, int timeoutSeconds, std::size_t maxBytes,
                          const std::atomic<bool>& stop);

}  // namespace cw::ads
