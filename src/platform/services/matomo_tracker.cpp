#include "platform/services/matomo_tracker.h"

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/services/http_client.h"

namespace cw {
namespace {

// Percent-encodes everything but the unreserved characters of RFC 3986.
std::string Encode(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xf];
        }
    }
    return out;
}

}  // namespace

MatomoTracker::MatomoTracker(TrackerConfig config, std::unique_ptr<TrackingQueue> queue)
    : config_(std::move(config)), queue_(std::move(queue)) {}

MatomoTracker::~MatomoTracker() { *alive_ = false; }

std::string MatomoTracker::HitQuery(const TrackerConfig& config, const std::string& name,
                                    const std::string& parameter, const std::string& value) {
    return "idsite=" + Encode(config.siteId) + "&rec=1&apiv=" + std::to_string(kApiVersion) +
           "&_id=" + Encode(config.visitorId) + "&e_c=" + Encode(name) +
           "&e_a=" + Encode(parameter) + "&e_n=" + Encode(value);
}

std::string MatomoTracker::BulkBody(const std::vector<TrackingQueue::Hit>& hits) {
    nlohmann::json requests = nlohmann::json::array();
    for (const auto& hit : hits) requests.push_back("?" + hit.query);
    return nlohmann::json{{"requests", requests}}.dump();
}

void MatomoTracker::Track(const std::string& name, const std::string& parameter,
                          const std::string& value) {
    if (queue_->Push(HitQuery(config_, name, parameter, value))) waitAfterFailure_ = false;
}

void MatomoTracker::Pump(HttpClient& http) {
    if (inFlight_) return;
    if (waitAfterFailure_ && std::chrono::steady_clock::now() < retryAt_) return;
    const auto hits = queue_->Oldest(kHitsPerSend);
    if (hits.empty()) return;

    HttpOptions options;
    options.timeoutSeconds = kTimeoutSeconds;
    options.maxBytes = 64 * 1024;  // the collector answers a short status
    const std::int64_t lastId = hits.back().id;
    const std::size_t count = hits.size();
    inFlight_ = true;
    http.Post(config_.url, BulkBody(hits), "application/json", options,
              [this, alive = alive_, lastId, count](const HttpResult& result) {
                  if (!*alive) return;
                  inFlight_ = false;
                  if (result.ok) {
                      queue_->RemoveThrough(lastId);
                      return;
                  }
                  Log::Write("Analytics: " + std::to_string(count) + " events not sent yet (" +
                             result.error + ")");
                  waitAfterFailure_ = true;
                  retryAt_ = std::chrono::steady_clock::now() + std::chrono::seconds(kRetrySeconds);
              });
}

}  // namespace cw
