// The browser's form of the HTTP client: requests go through the page's fetch machinery
// (emscripten_fetch), which already follows redirects and keeps to http and https. Results
// arrive from the page's event loop and are handed to their callbacks at the next Pump(), as on
// the desktop.
#include <emscripten/fetch.h>

#include <cstring>

#include "platform/core/context.h"
#include "platform/services/http_client.h"
#include "platform/services/http_delivery.h"

namespace cw {

struct HttpClient::Request {
    int id = 0;
    HttpClient* client = nullptr;
    emscripten_fetch_t* fetch = nullptr;
    Done done;
    HttpOptions options;
    HttpResult result;
    std::string method = "GET";
    std::string postBody;     // kept here: the browser reads it when the request starts
    std::string contentType;  // of postBody
};

namespace {

bool IsHttp(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

// A handler's first step: false when the request was given up, which is then freed with its
// finished fetch.
bool StillWanted(emscripten_fetch_t* fetch) {
    auto* req = static_cast<HttpClient::Request*>(fetch->userData);
    if (req->client != nullptr) return true;
    emscripten_fetch_close(fetch);
    delete req;
    return false;
}

// This emscripten's emscripten_fetch_close() does not stop a transfer under way: the browser
// still finishes it and then calls a handler with the closed (freed) fetch. So a request given
// up while in flight is left to run out: its handlers own it from then on and free it, and the
// fetch, once it ends.
void AbandonInFlight(std::unique_ptr<HttpClient::Request>& request) {
    request->done = nullptr;
    request->client = nullptr;
    if (request->fetch != nullptr) static_cast<void>(request.release());
}

}  // namespace

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() {
    for (auto& [id, request] : requests_) AbandonInFlight(request);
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
    request->method = "POST";
    request->postBody = std::move(body);
    request->contentType = contentType;
    return Start(std::move(request), url);
}

int HttpClient::Start(std::unique_ptr<Request> request, const std::string& url) {
    request->id = nextId_++;
    request->client = this;
    Request& r = *request;
    requests_.emplace(r.id, std::move(request));
    if (!IsHttp(url)) {
        r.result.error = "only http and https addresses are fetched";
        finished_.push_back(r.id);
        return r.id;
    }

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, r.method.c_str());
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    const char* headers[] = {"Content-Type", r.contentType.c_str(), nullptr};
    if (r.method == "POST") {
        attr.requestData = r.postBody.data();
        attr.requestDataSize = r.postBody.size();
        attr.requestHeaders = headers;
    }
    attr.timeoutMSecs = static_cast<unsigned>(r.options.timeoutSeconds) * 1000u;
    attr.userData = &r;
    // Both handlers run from the page's event loop, or inside emscripten_fetch_close().
    attr.onsuccess = [](emscripten_fetch_t* fetch) {
        if (!StillWanted(fetch)) return;
        auto* req = static_cast<Request*>(fetch->userData);
        req->result.status = fetch->status;
        if (fetch->numBytes > req->options.maxBytes) {
            req->result.error =
                "response larger than " + std::to_string(req->options.maxBytes) + " bytes";
        } else {
            req->result.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
        }
        req->client->Finish(*req, 0);
    };
    attr.onerror = [](emscripten_fetch_t* fetch) {
        if (!StillWanted(fetch)) return;
        auto* req = static_cast<Request*>(fetch->userData);
        req->result.status = fetch->status;
        req->result.error = fetch->status > 0 && fetch->status != 0xffff
                                ? "HTTP status " + std::to_string(fetch->status)
                                : "request failed: " + std::string(fetch->statusText);
        if (fetch->status == 0xffff) req->result.status = 0;
        req->client->Finish(*req, 1);
    };
    r.fetch = emscripten_fetch(&attr, url.c_str());
    if (r.fetch == nullptr) {
        r.result.error = "could not create a request";
        finished_.push_back(r.id);
    }
    return r.id;
}

// `failed` is 0 for a finished transfer whose result is already filled in.
void HttpClient::Finish(Request& r, int failed) {
    if (failed == 0 && r.result.error.empty() && (r.result.status < 200 || r.result.status > 299)) {
        r.result.error = "HTTP status " + std::to_string(r.result.status);
    }
    r.result.ok = r.result.error.empty();
    emscripten_fetch_t* fetch = r.fetch;
    r.fetch = nullptr;
    if (fetch != nullptr) emscripten_fetch_close(fetch);  // finished: nothing more calls back
    finished_.push_back(r.id);
}

void HttpClient::Pump() { DeliverFinished(finished_, requests_); }

void HttpClient::Cancel(int id) {
    auto it = requests_.find(id);
    if (it == requests_.end()) return;
    AbandonInFlight(it->second);
    requests_.erase(it);
}

bool HttpClient::busy() const { return !requests_.empty(); }

HttpClient& HttpClient::Shared() { return Context::Current().Get<HttpClient>(); }

}  // namespace cw
