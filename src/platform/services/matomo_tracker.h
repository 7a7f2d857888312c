#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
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
    std::string userAgent;  // sent as `ua` with each hit, e.g. "Game/0.1.0 (Linux)"
    // For a collector that only takes authenticated sends; sent as the bulk body's token_auth
    // and never written to the log. Empty: none.
    std::string token;
};

// The tracker's clocks, so a test can move time instead of waiting for it.
struct TrackerClock {
    std::function<std::int64_t()> unixSeconds;  // wall-clock time: when a hit was queued
    std::function<std::chrono::steady_clock::time_point()> steady;  // waits between sends
    static TrackerClock System();
};

// Sends events to a Matomo collector over its HTTP Tracking API. Each event parameter becomes
// one hit (event name -> e_c, parameter name -> e_a, value -> e_n) that is queued first and sent
// later in bulk POSTs of the oldest hits. Each hit also carries its queue id as `cw_hid`, a
// custom parameter Matomo ignores, so a collector can drop a hit it already took when a send
// is repeated (after a crash, or an answer that was lost). A hit leaves the queue only when the
// collector's bulk answer says it was tracked; an answer that is not a tracking result (a
// captive portal's page, an empty 200) keeps every hit queued. Each hit goes out with its queue
// time as `cdt` while that is recent enough for Matomo to take it without a token (older ones
// go without, with one log line, since Matomo would refuse them as invalid) and a fresh `rand`.
// Nothing here waits: Pump() starts at most one request and returns. After a failed send the
// next one waits for a new hit or kRetrySeconds. A collector that keeps answering with an error
// (an HTTP error status, or Matomo's "status":"error") is given twice as long each time, up to
// kMaxRetrySeconds, and new hits do not cut that short; one log line tells each change of the
// wait, and a send it takes brings back the normal pace.
class MatomoTracker {
public:
    static constexpr int kApiVersion = 1;
    static constexpr std::size_t kHitsPerSend = 100;
    static constexpr int kRetrySeconds = 60;
    static constexpr int kMaxRetrySeconds = 3600;
    // Matomo takes a `cdt` up to a day old without a token; an hour of that is left for a device
    // clock that runs behind the collector's.
    static constexpr std::int64_t kMaxTimestampAgeSeconds = 23 * 3600;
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
        bool collectorError = false;  // its status was "error"
    };
    static BulkAnswer ReadBulkAnswer(const std::string& body, std::size_t sent);

    MatomoTracker(TrackerConfig config, std::unique_ptr<TrackingQueue> queue,
                  TrackerClock clock = TrackerClock::System());
    ~MatomoTracker();
    MatomoTracker(const MatomoTracker&) = delete;
    MatomoTracker& operator=(const MatomoTracker&) = delete;

    void Track(const std::string& name, const std::string& parameter, const std::string& value);
    void Pump(HttpClient& http);

    bool sending() const { return inFlight_; }
    // The wait after the last failed send; kRetrySeconds while the collector answers.
    int retrySeconds() const { return retrySeconds_; }
    TrackingQueue& queue() { return *queue_; }

    // The query string of one hit, without the '?'.
    static std::string HitQuery(const TrackerConfig& config, const std::string& name,
                                const std::string& parameter, const std::string& value);

private:
    // {"requests": ["?<query>&cw_hid=<hid>[&cdt=<time>]&rand=<r>", ...][, "token_auth": ...]}
    std::string BulkBody(const std::vector<TrackingQueue::Hit>& hits);
    void Answered(const std::vector<TrackingQueue::Hit>& hits, const HttpResult& result);
    // `persistent`: the collector answered with an error, so the wait grows.
    void WaitBeforeRetry(bool persistent);
    void AnsweredWell();

    TrackerConfig config_;
    std::unique_ptr<TrackingQueue> queue_;
    TrackerClock clock_;
    std::mt19937_64 random_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool inFlight_ = false;
    bool waitAfterFailure_ = false;
    bool collectorFailing_ = false;  // its last answer was an error: new hits do not hurry it
    int retrySeconds_ = kRetrySeconds;
    // Hits up to this queue id have had their "sent without their time" line.
    std::int64_t notedUntimedThrough_ = 0;
    // After an answer that could not tell which hits were tracked, hits up to this queue id go
    // one per send, so each answer tells; 0 when not needed.
    std::int64_t oneAtATimeThrough_ = 0;
    std::chrono::steady_clock::time_point retryAt_{};
};

}  // namespace cw
