#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/tracking_queue.h"

namespace cw {

class HttpClient;
struct HttpResult;

struct TrackerConfig {
    std::string url;        // the collector's tracking endpoint, e.g. https://host/matomo.php
    std::string siteId;     // a positive whole number
    std::string visitorId;  // 16 hex digits that stay with the device
};

// Sends events to a Matomo collector over its HTTP Tracking API. Each event parameter becomes
// one hit (event name -> e_c, parameter name -> e_a, value -> e_n) that is queued first and sent
// later in bulk POSTs of the oldest hits. Each hit also carries its queue id as `cw_hid`, a
// custom parameter Matomo ignores, so a collector can drop a hit it already took when a send
// is repeated (after a crash, or an answer that was lost). A hit leaves the queue only when the
// collector's bulk answer says it was tracked; an answer that is not a tracking result (a
// captive portal's page, an empty 200) keeps every hit queued. Nothing here waits: Pump()
// starts at most one request and returns. After a failed send the next one waits for a new
// hit or kRetrySeconds.
class MatomoTracker {
public:
    static constexpr int kApiVersion = 1;
    static constexpr std::size_t kHitsPerSend = 100;
    static constexpr int kRetrySeconds = 60;
    static constexpr int kTimeoutSeconds = 10;
    // The custom parameter that carries a hit's queue id.
    static constexpr const char* kHitIdParameter = "cw_hid";

    // What a collector's answer to a bulk send of `sent` hits says about them, by their
    // positions in the send.
    struct BulkAnswer {
        std::vector<std::size_t> tracked;  // the collector took these
        std::vector<std::size_t> invalid;  // it refused these as invalid: resending cannot help
        // Empty when every hit is accounted for; otherwise why some are not, for the log.
        std::string problem;
        // Some were tracked but the answer does not say which: send the rest one at a time.
        bool ambiguous = false;
    };
    static BulkAnswer ReadBulkAnswer(const std::string& body, std::size_t sent);

    MatomoTracker(TrackerConfig config, std::unique_ptr<TrackingQueue> queue);
    ~MatomoTracker();
    MatomoTracker(const MatomoTracker&) = delete;
    MatomoTracker& operator=(const MatomoTracker&) = delete;

    void Track(const std::string& name, const std::string& parameter, const std::string& value);
    void Pump(HttpClient& http);

    bool sending() const { return inFlight_; }
    TrackingQueue& queue() { return *queue_; }

    // The query string of one hit, without the '?'.
    static std::string HitQuery(const TrackerConfig& config, const std::string& name,
                                const std::string& parameter, const std::string& value);
    // The bulk request body for `hits`: {"requests": ["?<query>&cw_hid=<hid>", ...]}.
    static std::string BulkBody(const std::vector<TrackingQueue::Hit>& hits);

private:
    void Answered(const std::vector<TrackingQueue::Hit>& hits, const HttpResult& result);
    void WaitBeforeRetry();

    TrackerConfig config_;
    std::unique_ptr<TrackingQueue> queue_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool inFlight_ = false;
    bool waitAfterFailure_ = false;
    // After an answer that could not tell which hits were tracked, hits up to this queue id go
    // one per send, so each answer tells; 0 when not needed.
    std::int64_t oneAtATimeThrough_ = 0;
    std::chrono::steady_clock::time_point retryAt_{};
};

}  // namespace cw
