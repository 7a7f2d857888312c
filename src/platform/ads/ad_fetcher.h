#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <map>
#include <string>

namespace cw::ads {

struct FetchResult {
    bool ok = false;  // finished with a 2xx status within the limits
    std::string body;
    std::string error;      // one line when not ok
    bool timedOut = false;  // not ok because no answer came in time
};

using FetchDone = std::function<void(FetchResult)>;

// The ad SDK's HTTP GETs, http and https only, redirects included. Each ends with an error after
// `timeoutSeconds` or past `maxBytes`, and reports to `done` exactly once, unless the fetcher
// goes first: then `done` never runs.
// On the desktop a request blocks the SDK's worker thread and calls back before Get returns,
// ending early once `stop` turns true. A browser page has one thread, so there Get returns at
// once and `done` runs later from the page's event loop; `stop` is not needed, since going
// aborts every request still out.
class AdFetcher {
public:
    AdFetcher() = default;
    ~AdFetcher();
    AdFetcher(const AdFetcher&) = delete;
    AdFetcher& operator=(const AdFetcher&) = delete;

    void Get(const std::string& url, int timeoutSeconds, std::size_t maxBytes,
             const std::atomic<bool>& stop, FetchDone done);

#ifdef __EMSCRIPTEN__
    // The page's answer to request `id`; see ad_fetcher_web.cpp.
    void Finish(int id, FetchResult result);

private:
    int nextId_ = 1;
    std::map<int, FetchDone> pending_;  // requests still out, by id
#endif
};

}  // namespace cw::ads
