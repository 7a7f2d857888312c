// The browser's form of the ad SDK's fetch. A page has one thread, so the request is a
// synchronous XMLHttpRequest that holds the page until the answer is in; the browser follows
// redirects and keeps to http and https, and a page's synchronous request cannot carry a time-out,
// so `timeoutSeconds` and `stop` go unused here.
#include <emscripten.h>

#include <cstdlib>

#include "platform/ads/blocking_fetch.h"

namespace cw::ads {
namespace {

// Returns the HTTP status (0 when no answer came) and the body's bytes in a malloc'd buffer, or
// -1 with the reason in `error` when the answer is larger than `maxBytes`.
EM_JS(int, SyncGet,
      (const char* url, int maxBytes, char** body, int* length, char* error, int errorSize), {
          try {
              var xhr = new XMLHttpRequest();
              xhr.open('GET', UTF8ToString(url), false);
              xhr.overrideMimeType(
                  'text/plain; charset=x-user-defined');  // bytes, not decoded text
              xhr.send();
              var text = xhr.responseText || '';
              if (text.length > maxBytes) return -1;
              var p = _malloc(text.length + 1);
              for (var i = 0; i < text.length; ++i) HEAPU8[p + i] = text.charCodeAt(i) & 255;
              HEAP32[body >> 2] = p;
              HEAP32[length >> 2] = text.length;
              return xhr.status;
          } catch (e) {
              stringToUTF8(String(e && e.message ? e.message : e), error, errorSize);
              return 0;
          }
      });

}  // namespace

FetchResult BlockingFetch(const std::string& url, int, std::size_t maxBytes,
                          const std::atomic<bool>&) {
    FetchResult out;
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
        out.error = "only http and https addresses are fetched";
        return out;
    }
    char* body = nullptr;
    int length = 0;
    char error[256] = {};
    const int status = SyncGet(url.c_str(), static_cast<int>(maxBytes), &body, &length, error,
                               static_cast<int>(sizeof error));
    if (status < 0) out.error = "answer larger than " + std::to_string(maxBytes) + " bytes";
    else if (status == 0) out.error = error[0] ? error : "no answer";
    else if (status < 200 || status > 299) out.error = "HTTP status " + std::to_string(status);
    out.ok = out.error.empty();
    if (out.ok && body != nullptr) out.body.assign(body, static_cast<std::size_t>(length));
    std::free(body);
    return out;
}

}  // namespace cw::ads
