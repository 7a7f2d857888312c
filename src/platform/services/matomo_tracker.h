#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/services/tracking_queue.h"

namespace cw {

class HttpClient;

struct TrackerConfig {
    std::string url;        // the collector's tracking endpoint, e.g. https://host/matomo.php
    std::string siteId;     // a positive whole number
    std::string visitorId;  // 16 hex digits that stay with the device
};

// Sends events to a Matomo collector over its HTTP Tracking API. Each event parameter becomes
// one hit (event name -> e_c, parameter name -> e_a, value -> e_n) that is queued first and sent
// later in bulk POSTs of the oldest hits; hits leave the queue only once the collector answered
// 2xx, so nothing is lost offline. Nothing here waits: Pump() starts at most one request and
// returns. After a failed send the next one waits for a new hit or kRetrySeconds.
class MatomoTracker {
public:
    static constexpr int kApiVersion = 1;
    static constexpr std::size_t kHitsPerSend = 100;
    static constexpr int kRetrySeconds = 60;
    static constexpr int kTimeoutSeconds = 10;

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
    // The bulk request body for `hits`: {"requests": ["?<query>", ...]}.
    static std::string BulkBody(const std::vector<TrackingQueue::Hit>& hits);

private:
    TrackerConfig config_;
    std::unique_ptr<TrackingQueue> queue_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool inFlight_ = false;
    bool waitAfterFailure_ = false;
    std::chrono::steady_clock::time_point retryAt_{};
};

}  // namespace cw
