#include "platform/services/http_client.h"

#include <curl/curl.h>

#include <mutex>

#include "platform/core/context.h"

namespace cw {

struct HttpClient::Request {
    int id = 0;
    CURL* easy = nullptr;
    Done done;
    HttpOptions options;
    HttpResult result;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};
    std::string postBody;           // kept here: libcurl reads it during the transfer
    curl_slist* headers = nullptr;  // owned; freed with the transfer
    bool isPost = false;

    ~Request() { curl_slist_free_all(headers); }
};

namespace {

CURLM* AsMulti(void* multi) { return static_cast<CURLM*>(multi); }

std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* request = static_cast<HttpClient::Request*>(user);
    std::size_t bytes = size * count;
    if (request->result.body.size() + bytes > request->options.maxBytes) {
        request->tooLarge = true;
        return 0;  // any short count makes libcurl abort the transfer
    }
    request->result.body.append(data, bytes);
    return bytes;
}

// Returns false when an option was refused, which only happens for bad input.
bool Configure(HttpClient::Request& r, const std::string& url) {
    CURL* e = r.easy;
    const auto& o = r.options;
    bool good = curl_easy_setopt(e, CURLOPT_URL, url.c_str()) == CURLE_OK;
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, o.followRedirects ? 1L : 0L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(o.maxRedirects));
    curl_easy_setopt(e, CURLOPT_TIMEOUT, static_cast<long>(o.timeoutSeconds));
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, static_cast<long>(o.timeoutSeconds));
    // Refuse early when the server announces a body that is too large.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(o.maxBytes));
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");  // maxBytes then counts decoded bytes
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &AppendBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &r);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, r.errorText);
    curl_easy_setopt(e, CURLOPT_PRIVATE, &r);
    if (r.isPost) {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.postBody.data());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(r.postBody.size()));
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, r.headers);
        // A redirected POST stays a POST instead of turning into a GET.
        curl_easy_setopt(e, CURLOPT_POSTREDIR, static_cast<long>(CURL_REDIR_POST_ALL));
    }
    return good;
}

}  // namespace

HttpClient::HttpClient() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
}

HttpClient::~HttpClient() {
    for (auto& [id, request] : requests_) {
        if (request->easy) {
            curl_multi_remove_handle(AsMulti(multi_), request->easy);
            curl_easy_cleanup(request->easy);
        }
    }
    curl_multi_cleanup(AsMulti(multi_));
}

int HttpClient::Get(const std::string& url, HttpOptions options, Done done) {
    auto request = std::make_unique<Request>();
    request->done = std::move(done);
    request->options = options;
    return Start(std::move(request), url);
}

int HttpClient::Post(const std::string& url, std::string body, const std::string& contentType,
                     HttpOptions options, Done done) {
    auto request = std::make_unique<Request>();
    request->done = std::move(done);
    request->options = options;
    request->isPost = true;
    request->postBody = std::move(body);
    request->headers = curl_slist_append(nullptr, ("Content-Type: " + contentType).c_str());
    // No "Expect: 100-continue" round trip before the body.
    request->headers = curl_slist_append(request->headers, "Expect:");
    return Start(std::move(request), url);
}

int HttpClient::Start(std::unique_ptr<Request> request, const std::string& url) {
    request->id = nextId_++;
    request->easy = curl_easy_init();
    Request& r = *request;
    requests_.emplace(r.id, std::move(request));

    if (!r.easy) {
        r.result.error = "could not create a request";
        finished_.push_back(r.id);
    } else if (!Configure(r, url) || curl_multi_add_handle(AsMulti(multi_), r.easy) != CURLM_OK) {
        Finish(r, CURLE_URL_MALFORMAT);
    }
    return r.id;
}

void HttpClient::Finish(Request& r, int curlCode) {
    auto code = static_cast<CURLcode>(curlCode);
    curl_easy_getinfo(r.easy, CURLINFO_RESPONSE_CODE, &r.result.status);
    if (r.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        r.result.error = "response larger than " + std::to_string(r.options.maxBytes) + " bytes";
    } else if (code != CURLE_OK) {
        r.result.error = r.errorText[0] ? r.errorText : curl_easy_strerror(code);
    } else if (r.result.status < 200 || r.result.status > 299) {
        r.result.error = "HTTP status " + std::to_string(r.result.status);
    }
    r.result.ok = r.result.error.empty();
    curl_multi_remove_handle(AsMulti(multi_), r.easy);
    curl_easy_cleanup(r.easy);
    r.easy = nullptr;
    finished_.push_back(r.id);
}

void HttpClient::Pump() {
    int running = 0;
    curl_multi_perform(AsMulti(multi_), &running);
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(AsMulti(multi_), &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Request* r = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &r);
        if (r) Finish(*r, msg->data.result);
    }

    // Callbacks may start or cancel requests, so each one is looked up again just before it
    // runs and taken out of the table first.
    std::vector<int> done;
    done.swap(finished_);
    for (int id : done) {
        auto it = requests_.find(id);
        if (it == requests_.end()) continue;
        std::unique_ptr<Request> request = std::move(it->second);
        requests_.erase(it);
        if (request->done) request->done(request->result);
    }
}

void HttpClient::Cancel(int id) {
    auto it = requests_.find(id);
    if (it == requests_.end()) return;
    if (CURL* easy = it->second->easy) {
        curl_multi_remove_handle(AsMulti(multi_), easy);
        curl_easy_cleanup(easy);
    }
    requests_.erase(it);
}

bool HttpClient::busy() const { return !requests_.empty(); }

HttpClient& HttpClient::Shared() { return Context::Current().Get<HttpClient>(); }

}  // namespace cw
