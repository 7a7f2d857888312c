#include "platform/services/analytics.h"

#include <algorithm>
#include <cctype>
#include <chrono>

#include "platform/core/context.h"
#include "platform/core/log.h"
#include "platform/services/device.h"
#include "platform/services/http_client.h"
#include "platform/services/http_wait.h"
#include "platform/services/matomo_tracker.h"
#include "platform/settings/settings.h"

namespace cw {
namespace {

bool IsHttpAddress(const std::string& url) {
    std::string lower = url.substr(0, 8);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const bool http = lower.starts_with("http://") && url.size() > 7;
    const bool https = lower.starts_with("https://") && url.size() > 8;
    return (http || https) && std::none_of(url.begin(), url.end(),
                                           [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

bool IsSiteId(const std::string& id) {
    return !id.empty() && id.size() <= 9 && id[0] != '0' &&
           std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isdigit(c); });
}

// Matomo's visitor id is 16 hex digits; the device id is longer random hex.
std::string VisitorId(const std::string& deviceId) {
    std::string id;
    for (char c : deviceId)
        if (std::isxdigit(static_cast<unsigned char>(c)) && id.size() < 16)
            id += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    while (id.size() < 16) id += '0';
    return id;
}

}  // namespace

Analytics::Analytics() = default;
Analytics::~Analytics() = default;

void Analytics::CustomEvent(const std::string& name,
                            std::map<std::string, std::string> parameters) {
    if (tracker_)
        for (const auto& [parameter, value] : parameters) tracker_->Track(name, parameter, value);
    sent_.push_back({name, std::move(parameters)});
}

void Analytics::StartSending(const Settings& settings, const std::string& queuePath,
                             const std::string& deviceId, const std::string& product) {
    tracker_.reset();
    const std::string url = settings.Get(kUrlSetting);
    if (url.empty()) return;
    const std::string siteId = settings.Get(kSiteIdSetting, kDefaultSiteId);
    if (!IsHttpAddress(url)) {
        Log::Write(std::string("Analytics not sent: ") + kUrlSetting +
                   " must be an http or https address");
        return;
    }
    if (!IsSiteId(siteId)) {
        Log::Write(std::string("Analytics not sent: ") + kSiteIdSetting +
                   " must be a positive whole number");
        return;
    }
    TrackerConfig config{url, siteId, VisitorId(deviceId)};
    config.userAgent = product + "/" + Device::Version() + " (" + Device::Platform() + ")";
    config.token = settings.Get(kTokenSetting);
    tracker_ = std::make_unique<MatomoTracker>(std::move(config),
                                               std::make_unique<TrackingQueue>(queuePath));
}

void Analytics::Pump() {
    if (tracker_) tracker_->Pump(Context::Current().Get<HttpClient>());
}

void Analytics::FlushBeforeExit(double maxSeconds) {
    if (!tracker_) return;
    HttpClient& http = Context::Current().Get<HttpClient>();
    const auto end = std::chrono::steady_clock::now() +
                     std::chrono::milliseconds(static_cast<long>(maxSeconds * 1000));
    while (std::chrono::steady_clock::now() < end) {
        const std::size_t before = tracker_->queue().size();
        tracker_->Pump(http);
        if (!tracker_->sending()) return;  // nothing queued, or waiting after a failure
        const std::chrono::duration<double> left = end - std::chrono::steady_clock::now();
        PumpUntil(
            http, [&] { return !tracker_->sending(); }, left.count());
        if (tracker_->queue().size() >= before) return;  // the collector did not take them
    }
}

Analytics& Analytics::Shared() { return Context::Current().Get<Analytics>(); }

}  // namespace cw
