#pragma once

#include <atomic>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/ads/ad_fetcher.h"
#include "platform/ads/ad_resolver.h"
#include "platform/ads/ad_types.h"
#include "platform/ads/ad_worker.h"
#include "platform/ads/vast_macros.h"

namespace cw {
class LogSinks;
}

namespace cw::ads {

// The advertising SDK: ads are requested from a VAST ad server by unit id, fetched and checked
// on the SDK's own worker thread, and every notification (initialised, loaded, failed, opened,
// closed, reward earned) is delivered on that worker, as a real SDK does. Ad objects are made
// and driven from the main thread. In a browser page the worker's jobs and the answers to its
// requests come from the page's event loop instead, between frames.
class AdSdk {
public:
    // The ad server's address setting; ad units are fetched from <ad_server>/ads/<unit id>.
    static constexpr const char* kServerSetting = "ad_server";
    // Units the ad server always fills with a test creative, for builds in test mode.
    static constexpr const char* kTestBannerUnit = "test/banner";
    static constexpr const char* kTestInterstitialUnit = "test/interstitial";
    static constexpr const char* kTestRewardedUnit = "test/rewarded";
    // The one mediation adapter this SDK has: the VAST ad server.
    static constexpr const char* kVastAdapter = "VastAdServer";

    AdSdk() = default;
    AdSdk(const AdSdk&) = delete;
    AdSdk& operator=(const AdSdk&) = delete;

    // Main thread. Reads the ad server setting and reports each adapter's state to `done` on
    // the worker. The adapter is ready when the address is an http or https one.
    void Initialize(std::function<void(const InitializationStatus&)> done);
    bool initialized() const { return initialized_; }

    // The ad unit's request address, or empty when the SDK has no server.
    std::string UnitUrl(const std::string& unitId) const;
    const AdLimits& limits() const { return limits_; }
    void setLimits(const AdLimits& limits) { limits_ = limits; }

    // Runs `job` on the worker, after the jobs posted before it.
    void Post(std::function<void()> job);
    // From a job on the worker: one GET within the SDK's time-out and `maxBytes`. `done` runs
    // on the worker, before Fetch returns or later; never once the SDK has gone.
    void Fetch(const std::string& url, std::size_t maxBytes, FetchDone done);
    // Resolves the ad at `url` through Fetch, reporting to `done` on the worker. The Error
    // addresses of every ad of the answer that failed are told its error code first.
    void Resolve(const std::string& url, std::function<void(ResolveResult)> done);
    // Fires tracking addresses on the worker, their macros filled; their answers are not read.
    void Track(std::vector<std::string> uris, MacroValues values = {});
    // A loaded ad that cannot be shown after all: its Error addresses are told `code`.
    void ReportError(const ResolvedAd& ad, int code);
    // The ad pressed, on the main thread: its click-through address opens through the open-URL
    // service, which refuses (with one log line) any but http, https and store addresses, and
    // then its click tracking fires. False when nothing opened.
    bool Click(const ResolvedAd& ad);
    const std::atomic<bool>& stopping() const { return worker_.stopping(); }

    // The caller's context's SDK.
    static AdSdk& Shared();

private:
    std::string server_;
    // The session's log, for what the video decoder says about creatives on the worker; set
    // by Initialize on the main thread, and the context's log outlives its services.
    std::atomic<LogSinks*> log_{nullptr};
    std::atomic<bool> initialized_{false};
    AdLimits limits_;
    std::mt19937 random_{std::random_device{}()};  // on the worker: cache-busting numbers
    AdFetcher fetcher_;  // requests still out are dropped after the worker has stopped
    AdWorker worker_;    // last: its jobs use everything above
};

}  // namespace cw::ads
