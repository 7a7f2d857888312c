#include "platform/ads/ad_sdk.h"

#include <cctype>

#include "platform/ads/vast_document.h"
#include "platform/core/context.h"
#include "platform/services/open_url.h"
#include "platform/settings/settings.h"

namespace cw::ads {
namespace {

std::string Escaped(const std::string& unitId) {
    // Unit ids are path segments of their own: keep letters, digits, '/', '-', '_', '.'.
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : unitId) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.') {
            out.push_back(static_cast<char>(c));
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace

void AdSdk::Initialize(std::function<void(const InitializationStatus&)> done) {
    log_ = &Context::Current().log();
    server_ = Settings::Current().Get(kServerSetting);
    while (!server_.empty() && server_.back() == '/') server_.pop_back();
    const bool usable = IsWebAddress(server_);
    Post([this, usable, server = server_, done = std::move(done)] {
        initialized_ = true;
        InitializationStatus status{
            {kVastAdapter,
             {usable ? AdapterState::Ready : AdapterState::NotReady,
              usable ? "ad server at " + server : "no http(s) ad server configured"}}};
        if (done) done(status);
    });
}

std::string AdSdk::UnitUrl(const std::string& unitId) const {
    if (!IsWebAddress(server_) || unitId.empty()) return "";
    return server_ + "/ads/" + Escaped(unitId);
}

void AdSdk::Post(std::function<void()> job) { worker_.Post(std::move(job)); }

void AdSdk::Fetch(const std::string& url, std::size_t maxBytes, FetchDone done) {
    fetcher_.Get(url, limits_.timeoutSeconds, maxBytes, stopping(), std::move(done));
}

void AdSdk::Resolve(const std::string& url, std::function<void(ResolveResult)> done) {
    ResolveAd(
        url, limits_,
        [this](const std::string& u, std::size_t maxBytes, FetchDone d) {
            Fetch(u, maxBytes, std::move(d));
        },
        [this, done = std::move(done)](ResolveResult r) {
            // Each ad that failed is told, also one another ad of its answer stood in for.
            for (const FailedAd& failed : r.failed) {
                if (failed.errors.empty()) continue;
                Track(failed.errors, MacroValues{.errorCode = failed.code > 0 ? failed.code : 900,
                                                 .assetUri = failed.mediaUri});
            }
            if (done) done(std::move(r));
        },
        log_.load());
}

void AdSdk::Track(std::vector<std::string> uris, MacroValues values) {
    Post([this, uris = std::move(uris), values = std::move(values)] {
        for (const auto& uri : uris) {
            if (!IsWebAddress(uri)) continue;
            const std::string filled =
                FillMacros(uri, values, std::chrono::system_clock::now(), random_());
            Fetch(filled, 64 * 1024, [](FetchResult) {});
        }
    });
}

void AdSdk::ReportError(const ResolvedAd& ad, int code) {
    if (ad.errors.empty()) return;
    MacroValues values;
    values.errorCode = code;
    values.assetUri = ad.mediaUri;
    Track(ad.errors, std::move(values));
}

bool AdSdk::Click(const ResolvedAd& ad) {
    if (ad.clickThrough.empty()) return false;
    // A press that opens nothing (a refused address logs why) is not a click to report.
    if (!OpenUrl(ad.clickThrough)) return false;
    if (auto it = ad.tracking.find("clickTracking"); it != ad.tracking.end())
        Track(it->second, MacroValues{.assetUri = ad.mediaUri});
    return true;
}

AdSdk& AdSdk::Shared() { return Context::Current().Get<AdSdk>(); }

}  // namespace cw::ads
