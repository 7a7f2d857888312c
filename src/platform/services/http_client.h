#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace cw {

class CurlLibrary;

struct HttpOptions {
    int timeoutSeconds = 10;                 // whole transfer, connect included
    std::size_t maxBytes = 4 * 1024 * 1024;  // larger bodies end the transfer with an error
    bool followRedirects = true;
    int maxRedirects = 5;
};

struct HttpResult {
    bool ok = false;  // the transfer finished and the status is 2xx
    long status = 0;  // 0 when no response arrived
    std::string body;
    std::string error;  // empty when ok; otherwise one line fit for the log
};

// HTTP GET over libcurl's multi interface. Nothing blocks: the main loop calls Pump() every
// frame, and completion callbacks run inside Pump() on the calling thread. Only http and https
// are fetched, also across redirects. libcurl loads in the background (CurlLibrary): requests
// made meanwhile wait and start at the first Pump() after it is ready; if it cannot be loaded,
// each of them reports ok=false with the loader's reason.
class HttpClient {
public:
    using Done = std::function<void(const HttpResult&)>;

    // Uses the process's libcurl and starts loading it at the second Pump(): the first one runs
    // in the first frame, which loading alongside made about 10 ms slower.
    HttpClient();
    // Uses `curl` (which must outlive the client) as it is, loaded or not: the client never
    // starts its load.
    explicit HttpClient(CurlLibrary& curl);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts a request and returns its id. Even a request that cannot start reports through
    // `done` at a later Pump(), so callers have a single path for results.
    int Get(const std::string& url, HttpOptions options, Done done);
    // POSTs `body` with the given content type; otherwise like Get.
    int Post(const std::string& url, std::string body, const std::string& contentType,
             HttpOptions options, Done done);

    void Pump();

    // The request's callback will not run. Unknown or finished ids are ignored.
    void Cancel(int id);

    bool busy() const;

    // The caller's context's client, pumped by its main loop.
    static HttpClient& Shared();

    struct Request;  // one transfer; defined in the source file

private:
    void Finish(Request& request, int curlCode);
    int Start(std::unique_ptr<Request> request, const std::string& url);
    void Launch(Request& request);
    void LaunchWaiting();

    CurlLibrary* curl_ = nullptr;
    int pumpsBeforeLoad_ = -1;  // Pump() calls before this client starts the load; -1: never
    void* multi_ = nullptr;     // CURLM*, made once libcurl is ready
    int nextId_ = 1;
    std::map<int, std::unique_ptr<Request>> requests_;
    std::vector<int> finished_;
    std::vector<int> waiting_;  // made before libcurl was ready, in order
};

}  // namespace cw
