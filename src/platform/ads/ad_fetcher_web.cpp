// The browser's form of the ad SDK's requests: an asynchronous XMLHttpRequest each, so the page
// keeps drawing frames while an ad loads. The browser follows redirects; the time-out, the byte
// limit and the abort when the SDK goes are kept here, since a request left to itself could
// hang on a server that never answers.
#include <emscripten.h>

#include <cstdlib>
#include <utility>

#include "platform/ads/ad_fetcher.h"

namespace {

// Starts request `id` of `owner`; its end comes back through cwAdFetchDone. Requests in
// flight are kept in Module.cwAdRequests under their owner and id, so they can be aborted.
EM_JS(void, StartGet, (void* owner, int id, const char* url, int timeoutMs, double maxBytes), {
    var requests = Module.cwAdRequests || (Module.cwAdRequests = {});
    var key = owner + "/" + id;
    var xhr = new XMLHttpRequest();
    var finish = function(status, bytes, error) {
        if (requests[key] != xhr) return;  // aborted, or already ended
        delete requests[key];
        xhr.onload = xhr.onerror = xhr.ontimeout = xhr.onprogress = null;
        var length = bytes ? bytes.length : 0;
        var data = _malloc(length + 1);
        if (length) HEAPU8.set(bytes, data);
        var size = error.length * 4 + 1;
        var text = _malloc(size);
        stringToUTF8(error, text, size);
        _cwAdFetchDone(owner, id, status, data, length, text);
    };
    var tooLarge = function() {
        finish(0, null, "answer larger than " + maxBytes + " bytes");
        xhr.abort();
    };
    try {
        xhr.open("GET", UTF8ToString(url));
        xhr.responseType = "arraybuffer";
        xhr.timeout = timeoutMs;
        xhr.onprogress = function(e) {
            if (e.loaded > maxBytes || (e.lengthComputable && e.total > maxBytes)) tooLarge();
        };
        xhr.onload = function() {
            var bytes = new Uint8Array(xhr.response || new ArrayBuffer(0));
            if (bytes.length > maxBytes) return tooLarge();
            finish(xhr.status, bytes, "");
        };
        xhr.onerror = function() { finish(0, null, "no answer from the server"); };
        xhr.ontimeout = function() {
            finish(0, null, "no answer within " + timeoutMs / 1000 + " s");
        };
        requests[key] = xhr;
        xhr.send();
    } catch (e) {
        requests[key] = xhr;
        finish(0, null, String(e && e.message ? e.message : e));
    }
});

// Drops request `id`: it reports nothing.
EM_JS(void, AbortGet, (void* owner, int id), {
    var requests = Module.cwAdRequests || {};
    var key = owner + "/" + id;
    var xhr = requests[key];
    if (!xhr) return;
    delete requests[key];
    xhr.onload = xhr.onerror = xhr.ontimeout = xhr.onprogress = null;
    xhr.abort();
});

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void cwAdFetchDone(cw::ads::AdFetcher* owner, int id, int status,
                                                   char* data, int length, char* error) {
    cw::ads::FetchResult result;
    if (error[0] != '\0') result.error = error;
    else if (status < 200 || status > 299) result.error = "HTTP status " + std::to_string(status);
    else result.body.assign(data, static_cast<std::size_t>(length));
    result.ok = result.error.empty();
    result.timedOut = result.error.rfind("no answer within", 0) == 0;
    std::free(data);
    std::free(error);
    owner->Finish(id, std::move(result));
}

namespace cw::ads {

AdFetcher::~AdFetcher() {
    for (const auto& [id, done] : pending_) AbortGet(this, id);
}

void AdFetcher::Get(const std::string& url, int timeoutSeconds, std::size_t maxBytes,
                    const std::atomic<bool>&, FetchDone done) {
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
        done(FetchResult{false, "", "only http and https addresses are fetched"});
        return;
    }
    const int id = nextId_++;
    pending_.emplace(id, std::move(done));
    StartGet(this, id, url.c_str(), timeoutSeconds * 1000, static_cast<double>(maxBytes));
}

void AdFetcher::Finish(int id, FetchResult result) {
    auto it = pending_.find(id);
    if (it == pending_.end()) return;
    FetchDone done = std::move(it->second);
    pending_.erase(it);
    done(std::move(result));
}

}  // namespace cw::ads
