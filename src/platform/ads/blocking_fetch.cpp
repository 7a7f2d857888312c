#include "platform/ads/blocking_fetch.h"

#include "platform/services/curl_library.h"

namespace cw::ads {
namespace {

struct Transfer {
    std::string body;
    std::size_t maxBytes = 0;
    bool tooLarge = false;
    const std::atomic<bool>* stop = nullptr;
};

std::size_t Append(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    if (t->body.size() + bytes > t->maxBytes) {
        t->tooLarge = true;
        return 0;
    }
    t->body.append(data, bytes);
    return bytes;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->stop->load() ? 1 : 0;
}

}  // namespace

FetchResult BlockingFetch(const std::string& url, int timeoutSeconds, std::size_t maxBytes,
                          const std::atomic<bool>& stop) {
    FetchResult out;
    // On the ads worker, so waiting here for libcurl's load holds up no frame.
    CurlLibrary& library = CurlLibrary::Default();
    const CurlApi* curl = library.Wait();
    if (!curl) {
        out.error = library.error();
        return out;
    }
    CURL* e = curl->easyInit();
    if (!e) {
        out.error = "could not create a request";
        return out;
    }
    Transfer t;
    t.maxBytes = maxBytes;
    t.stop = &stop;
    char errorText[CURL_ERROR_SIZE] = {};
    const auto set = [e, curl](CURLoption option, auto value) {
        curl->easySetopt(e, option, value);
    };
    SetSharedOptions(*curl, e,
                     {.url = url.c_str(),
                      .timeoutSeconds = static_cast<long>(timeoutSeconds),
                      .maxBytes = maxBytes,
                      .errorText = errorText});
    set(CURLOPT_WRITEFUNCTION, &Append);
    set(CURLOPT_WRITEDATA, &t);
    set(CURLOPT_XFERINFOFUNCTION, &Progress);
    set(CURLOPT_XFERINFODATA, &t);
    set(CURLOPT_NOPROGRESS, 0L);
    const CURLcode code = curl->easyPerform(e);
    long status = 0;
    curl->easyGetinfo(e, CURLINFO_RESPONSE_CODE, &status);
    curl->easyCleanup(e);

    if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
        out.error = "answer larger than " + std::to_string(maxBytes) + " bytes";
    else if (code != CURLE_OK) out.error = errorText[0] ? errorText : curl->easyStrerror(code);
    else if (status < 200 || status > 299) out.error = "HTTP status " + std::to_string(status);
    out.ok = out.error.empty();
    out.timedOut = code == CURLE_OPERATION_TIMEDOUT;
    if (out.ok) out.body = std::move(t.body);
    return out;
}

}  // namespace cw::ads
