#include "platform/services/curl_library.h"

#include <dlfcn.h>

#include <cstdlib>

namespace cw {
namespace {

template <typename Function>
void Resolve(void* library, const char* name, Function& out, std::string& missing) {
    out = reinterpret_cast<Function>(dlsym(library, name));
    if (!out && missing.empty()) missing = name;
}

}  // namespace

bool SetSharedOptions(const CurlApi& curl, CURL* easy, const TransferSettings& s) {
    const auto set = [&](CURLoption option, auto value) {
        return curl.easySetopt(easy, option, value);
    };
    const bool good = set(CURLOPT_URL, s.url) == CURLE_OK;
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    set(CURLOPT_FOLLOWLOCATION, s.followRedirects ? 1L : 0L);
    set(CURLOPT_MAXREDIRS, s.maxRedirects);
    set(CURLOPT_TIMEOUT, s.timeoutSeconds);
    set(CURLOPT_CONNECTTIMEOUT, s.timeoutSeconds);
    set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(s.maxBytes));
    set(CURLOPT_ACCEPT_ENCODING, "");
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_ERRORBUFFER, s.errorText);
    return good;
}

CurlLibrary::CurlLibrary(std::string soname) : soname_(std::move(soname)) {}

CurlLibrary::~CurlLibrary() { EndLoader(); }

CurlLibrary& CurlLibrary::Default() {
    // Never destroyed, so clients torn down late at exit still reach it; exit still waits for a
    // load left running (see Settle()).
    static CurlLibrary* const library = new CurlLibrary(kCurlSoname);
    static const int endsAtExit = std::atexit([] { library->EndLoader(); });
    static_cast<void>(endsAtExit);
    return *library;
}

void CurlLibrary::EndLoader() {
    std::call_once(started_, [] {});  // waits for a StartLoading() under way; none comes after
    if (loader_.joinable()) loader_.join();
}

void CurlLibrary::StartLoading() {
    std::call_once(started_, [this] {
        loading_.store(true, std::memory_order_release);
        loader_ = std::thread([this] { Load(); });
    });
}

void CurlLibrary::Settle() {
    if (!loading_.load(std::memory_order_acquire)) return;
    std::unique_lock lock(mutex_);
    ended_.wait(lock, [this] { return finished(); });
}

const CurlApi* CurlLibrary::Ready() const { return finished() && error_.empty() ? &api_ : nullptr; }

const CurlApi* CurlLibrary::Wait() {
    StartLoading();
    Settle();
    return Ready();
}

void CurlLibrary::Load() {
    void* library = dlopen(soname_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        error_ = "HTTP is unavailable: " + (why ? std::string(why) : soname_ + " cannot be loaded");
    } else {
        std::string missing;
        CurlApi& a = api_;
        Resolve(library, "curl_global_init", a.globalInit, missing);
        Resolve(library, "curl_easy_init", a.easyInit, missing);
        Resolve(library, "curl_easy_setopt", a.easySetopt, missing);
        Resolve(library, "curl_easy_getinfo", a.easyGetinfo, missing);
        Resolve(library, "curl_easy_perform", a.easyPerform, missing);
        Resolve(library, "curl_easy_cleanup", a.easyCleanup, missing);
        Resolve(library, "curl_easy_strerror", a.easyStrerror, missing);
        Resolve(library, "curl_slist_append", a.slistAppend, missing);
        Resolve(library, "curl_slist_free_all", a.slistFreeAll, missing);
        Resolve(library, "curl_multi_init", a.multiInit, missing);
        Resolve(library, "curl_multi_add_handle", a.multiAddHandle, missing);
        Resolve(library, "curl_multi_remove_handle", a.multiRemoveHandle, missing);
        Resolve(library, "curl_multi_perform", a.multiPerform, missing);
        Resolve(library, "curl_multi_info_read", a.multiInfoRead, missing);
        Resolve(library, "curl_multi_cleanup", a.multiCleanup, missing);
        if (!missing.empty()) {
            error_ = "HTTP is unavailable: " + soname_ + " has no " + missing;
        } else if (const CURLcode code = a.globalInit(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
            error_ =
                "HTTP is unavailable: " + soname_ + " did not start (" + a.easyStrerror(code) + ")";
        }
        // A library that is no use is let go; a good one stays for the rest of the process.
        if (!error_.empty()) dlclose(library);
    }
    {
        std::lock_guard lock(mutex_);
        finished_.store(true, std::memory_order_release);
    }
    ended_.notify_all();
}

}  // namespace cw
