#pragma once

// libcurl, opened with dlopen() when HTTP is first wanted instead of linked: linking it made
// every launch map its twenty-odd libraries (TLS, SSH, LDAP, IDN, ...) before the first frame,
// which never waits for HTTP. The curl headers still give the types and constants; the calls go
// through the table below.
#include <curl/curl.h>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>

namespace cw {

inline constexpr const char* kCurlSoname = "libcurl.so.4";

// The libcurl functions the game calls, resolved from the loaded library.
struct CurlApi {
    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_perform) easyPerform = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
    decltype(&curl_slist_append) slistAppend = nullptr;
    decltype(&curl_slist_free_all) slistFreeAll = nullptr;
    decltype(&curl_multi_init) multiInit = nullptr;
    decltype(&curl_multi_add_handle) multiAddHandle = nullptr;
    decltype(&curl_multi_remove_handle) multiRemoveHandle = nullptr;
    decltype(&curl_multi_perform) multiPerform = nullptr;
    decltype(&curl_multi_info_read) multiInfoRead = nullptr;
    decltype(&curl_multi_cleanup) multiCleanup = nullptr;
};

// What each of the game's transfers asks for.
struct TransferSettings {
    const char* url = nullptr;
    long timeoutSeconds = 10;  // whole transfer, connect included
    std::size_t maxBytes = 0;  // of the decoded body
    bool followRedirects = true;
    long maxRedirects = 5;
    char* errorText = nullptr;  // CURL_ERROR_SIZE bytes, libcurl's reason for a failure
};

// Sets the options every transfer of the game shares: http and https only, also across
// redirects; the timeouts; a refusal of bodies announced larger than maxBytes (decoded, so the
// cap counts what is kept); no signals (the game has threads); the error text. Returns false
// when libcurl refuses the URL.
bool SetSharedOptions(const CurlApi& curl, CURL* easy, const TransferSettings& settings);

// One load of a libcurl by soname, on a thread of its own so no caller waits for the dynamic
// loader unless it asks to. Once loaded (and curl_global_init() done) the library stays mapped
// until the process ends: a loaded library is process-wide by nature, as the video module is.
class CurlLibrary {
public:
    // Nothing is loaded until StartLoading() or Wait().
    explicit CurlLibrary(std::string soname);
    ~CurlLibrary();  // waits for a load under way
    CurlLibrary(const CurlLibrary&) = delete;
    CurlLibrary& operator=(const CurlLibrary&) = delete;

    // The process's libcurl (kCurlSoname), shared by every HTTP client and fetch, for the rest
    // of the process.
    static CurlLibrary& Default();

    // Begins loading in the background; later calls do nothing. Never blocks.
    void StartLoading();
    // True once loading has ended, loaded or not.
    bool finished() const { return finished_.load(std::memory_order_acquire); }
    // The functions once the load succeeded; nullptr while it runs or after it failed.
    const CurlApi* Ready() const;
    // Starts loading if needed and blocks until it ends; then like Ready().
    const CurlApi* Wait();
    // Blocks until a load under way has ended; starts none. Whoever may be followed by the
    // process's exit calls it: exit tearing down libcurl's TLS library while the loading thread
    // still sets it up crashed runs that ended within a few frames.
    void Settle();
    // After a failed load: one line fit for the log naming the library and the loader's reason.
    // Empty otherwise.
    std::string error() const { return finished() ? error_ : std::string(); }

private:
    void Load();
    void EndLoader();  // joins the loading thread, if any; no load starts afterwards

    const std::string soname_;
    CurlApi api_;
    std::string error_;                 // written by the loading thread before finished_
    std::atomic<bool> loading_{false};  // StartLoading() has begun a load
    std::atomic<bool> finished_{false};
    std::once_flag started_;
    std::thread loader_;
    std::mutex mutex_;
    std::condition_variable ended_;
};

}  // namespace cw
