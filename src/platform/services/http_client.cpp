#include "platform/services/http_client.h"

#include "platform/core/context.h"
#include "platform/services/curl_library.h"
#include "platform/services/http_delivery.h"

namespace cw {

struct HttpClient::Request {
    int id = 0;
    std::string url;
    const CurlApi* curl = nullptr;  // set when the transfer is made
    CURL* easy = nullptr;
    Done done;
    HttpOptions options;
    HttpResult result;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};
    std::string postBody;           // kept here: libcurl reads it during the transfer
    std::string contentType;        // of postBody
    curl_slist* headers = nullptr;  // owned; freed with the transfer
    bool isPost = false;

    ~Request() {
        if (headers) curl->slistFreeAll(headers);
    }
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
bool Configure(HttpClient::Request& r) {
    const auto set = [e = r.easy, c = r.curl](CURLoption option, auto value) {
        return c->easySetopt(e, option, value);
    };
    const auto& o = r.options;
    const bool good = SetSharedOptions(*r.curl, r.easy,
                                       {.url = r.url.c_str(),
                                        .timeoutSeconds = static_cast<long>(o.timeoutSeconds),
                                        .maxBytes = o.maxBytes,
                                        .followRedirects = o.followRedirects,
                                        .maxRedirects = static_cast<long>(o.maxRedirects),
                                        .errorText = r.errorText});
    set(CURLOPT_WRITEFUNCTION, &AppendBody);
    set(CURLOPT_WRITEDATA, &r);
    set(CURLOPT_PRIVATE, &r);
    if (r.isPost) {
        set(CURLOPT_POST, 1L);
        set(CURLOPT_POSTFIELDS, r.postBody.data());
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.postBody.size()));
        set(CURLOPT_HTTPHEADER, r.headers);
        // A redirected POST stays a POST instead of turning into a GET.
        set(CURLOPT_POSTREDIR, static_cast<long>(CURL_REDIR_POST_ALL));
    }
    return good;
}

}  // namespace

HttpClient::HttpClient() : HttpClient(CurlLibrary::Default()) { pumpsBeforeLoad_ = 1; }

HttpClient::HttpClient(CurlLibrary& curl) : curl_(&curl) {}

HttpClient::~HttpClient() {
    curl_->Settle();  // the process may exit next
    for (auto& [id, request] : requests_) {
        if (request->easy) {
            request->curl->multiRemoveHandle(AsMulti(multi_), request->easy);
            request->curl->easyCleanup(request->easy);
        }
    }
    if (multi_) curl_->Ready()->multiCleanup(AsMulti(multi_));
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
    request->contentType = contentType;
    return Start(std::move(request), url);
}

int HttpClient::Start(std::unique_ptr<Request> request, const std::string& url) {
    request->id = nextId_++;
    request->url = url;
    Request& r = *request;
    requests_.emplace(r.id, std::move(request));
    // Behind requests still waiting, so they all start in the order they were made.
    if (curl_->finished() && waiting_.empty()) {
        Launch(r);
    } else {
        waiting_.push_back(r.id);
    }
    return r.id;
}

void HttpClient::Launch(Request& r) {
    const CurlApi* curl = curl_->Ready();
    if (!curl) {
        r.result.error = curl_->error();
        finished_.push_back(r.id);
        return;
    }
    if (!multi_) multi_ = curl->multiInit();
    r.curl = curl;
    if (r.isPost) {
        r.headers = curl->slistAppend(nullptr, ("Content-Type: " + r.contentType).c_str());
        // No "Expect: 100-continue" round trip before the body.
        r.headers = curl->slistAppend(r.headers, "Expect:");
    }
    r.easy = multi_ ? curl->easyInit() : nullptr;
    if (!r.easy) {
        r.result.error = "could not create a request";
        finished_.push_back(r.id);
    } else if (!Configure(r) || curl->multiAddHandle(AsMulti(multi_), r.easy) != CURLM_OK) {
        Finish(r, CURLE_URL_MALFORMAT);
    }
}

void HttpClient::LaunchWaiting() {
    if (!curl_->finished()) return;
    std::vector<int> waiting;
    waiting.swap(waiting_);
    for (int id : waiting) {
        auto it = requests_.find(id);
        if (it != requests_.end()) Launch(*it->second);  // else cancelled meanwhile
    }
}

void HttpClient::Finish(Request& r, int curlCode) {
    const CurlApi& curl = *r.curl;
    auto code = static_cast<CURLcode>(curlCode);
    curl.easyGetinfo(r.easy, CURLINFO_RESPONSE_CODE, &r.result.status);
    if (r.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        r.result.error = "response larger than " + std::to_string(r.options.maxBytes) + " bytes";
    } else if (code != CURLE_OK) {
        r.result.error = r.errorText[0] ? r.errorText : curl.easyStrerror(code);
    } else if (r.result.status < 200 || r.result.status > 299) {
        r.result.error = "HTTP status " + std::to_string(r.result.status);
    }
    r.result.ok = r.result.error.empty();
    curl.multiRemoveHandle(AsMulti(multi_), r.easy);
    curl.easyCleanup(r.easy);
    r.easy = nullptr;
    finished_.push_back(r.id);
}

void HttpClient::Pump() {
    if (pumpsBeforeLoad_ == 0) curl_->StartLoading();
    if (pumpsBeforeLoad_ >= 0) --pumpsBeforeLoad_;
    if (!waiting_.empty()) LaunchWaiting();
    if (multi_) {
        const CurlApi& curl = *curl_->Ready();
        int running = 0;
        curl.multiPerform(AsMulti(multi_), &running);
        int queued = 0;
        while (CURLMsg* msg = curl.multiInfoRead(AsMulti(multi_), &queued)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Request* r = nullptr;
            curl.easyGetinfo(msg->easy_handle, CURLINFO_PRIVATE, &r);
            if (r) Finish(*r, msg->data.result);
        }
    }

    DeliverFinished(finished_, requests_);
}

void HttpClient::Cancel(int id) {
    auto it = requests_.find(id);
    if (it == requests_.end()) return;
    if (CURL* easy = it->second->easy) {
        it->second->curl->multiRemoveHandle(AsMulti(multi_), easy);
        it->second->curl->easyCleanup(easy);
    }
    requests_.erase(it);
}

bool HttpClient::busy() const { return !requests_.empty(); }

HttpClient& HttpClient::Shared() { return Context::Current().Get<HttpClient>(); }

}  // namespace cw
