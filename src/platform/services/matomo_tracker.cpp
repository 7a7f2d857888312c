#include "platform/services/matomo_tracker.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "platform/core/log.h"
#include "platform/services/http_client.h"
#include "platform/services/percent_encoding.h"

namespace cw {
namespace {

// A count in the collector's answer: a whole number, not negative.
std::optional<std::size_t> Count(const nlohmann::json& answer, const char* key) {
    const auto it = answer.find(key);
    if (it == answer.end() || !it->is_number_unsigned()) return std::nullopt;
    return it->get<std::size_t>();
}

}  // namespace

// Matomo's bulk answer is {"status": "success"|"error", "tracked": T, "invalid": I} and, for an
// authenticated send, "invalid_indices": the positions of the invalid hits. Hits are tracked in
// order, but an invalid one, or one whose insert failed, may sit anywhere, so only the indices
// say which were taken when not all were. Anything that is not such an answer, or that does not
// add up, confirms nothing.
MatomoTracker::BulkAnswer MatomoTracker::ReadBulkAnswer(const std::string& body, std::size_t sent) {
    BulkAnswer answer;
    const auto unconfirmed = [&answer](std::string why) {
        answer = BulkAnswer{};
        answer.problem = std::move(why);
        return answer;
    };
    if (body.empty()) return unconfirmed("the collector's answer was empty");
    const auto json = nlohmann::json::parse(body, nullptr, false);
    if (!json.is_object()) return unconfirmed("the collector's answer is not a tracking result");
    const auto status = json.find("status");
    const auto tracked = Count(json, "tracked");
    const auto invalidCount = Count(json, "invalid");
    if (status == json.end() || !status->is_string() || !tracked ||
        (json.contains("invalid") && !invalidCount))
        return unconfirmed("the collector's answer is not a tracking result");

    std::optional<std::set<std::size_t>> indices;
    if (const auto it = json.find("invalid_indices"); it != json.end()) {
        if (!it->is_array()) return unconfirmed("the collector's answer is not a tracking result");
        indices.emplace();
        for (const auto& index : *it) {
            if (!index.is_number_unsigned() || index.get<std::size_t>() >= sent ||
                !indices->insert(index.get<std::size_t>()).second)
                return unconfirmed("the collector's answer names events that were not sent");
        }
        if (invalidCount && *invalidCount != indices->size())
            return unconfirmed("the collector's answer does not add up");
    }
    const std::size_t invalid = indices ? indices->size() : invalidCount.value_or(0);
    if (*tracked + invalid > sent) return unconfirmed("the collector's answer does not add up");

    if (indices) answer.invalid.assign(indices->begin(), indices->end());
    if (*status == "error") {
        // What was tracked before the error may have been rolled back with it.
        answer.problem = "the collector reported an error";
        answer.collectorError = true;
        return answer;
    }
    if (*status != "success") return unconfirmed("the collector's answer is not a tracking result");

    const auto all = [sent](std::vector<std::size_t>& into, const std::set<std::size_t>& skip) {
        for (std::size_t i = 0; i < sent; ++i)
            if (!skip.contains(i)) into.push_back(i);
    };
    const std::size_t rest = sent - invalid;  // neither known nor counted as invalid
    if (indices && *tracked == rest) {
        all(answer.tracked, *indices);
    } else if (!indices && *tracked == sent) {
        all(answer.tracked, {});
    } else if (!indices && invalid == sent) {
        all(answer.invalid, {});
    } else if (*tracked == 0 && (indices || invalid == 0)) {
        answer.problem = "the collector tracked none of them";
    } else {
        answer.ambiguous = true;
        answer.problem = "the collector tracked " + std::to_string(*tracked) + " of " +
                         std::to_string(indices ? rest : sent) +
                         " without saying which; sending them one at a time";
    }
    return answer;
}

TrackerClock TrackerClock::System() {
    return {[] {
                return static_cast<std::int64_t>(
                    std::chrono::duration_cast<std::chrono::seconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count());
            },
            [] { return std::chrono::steady_clock::now(); }};
}

MatomoTracker::MatomoTracker(TrackerConfig config, std::unique_ptr<TrackingQueue> queue,
                             TrackerClock clock)
    : config_(std::move(config)),
      queue_(std::move(queue)),
      clock_(std::move(clock)),
      random_(std::random_device{}()) {}

MatomoTracker::~MatomoTracker() { *alive_ = false; }

std::string MatomoTracker::HitQuery(const TrackerConfig& config, const std::string& name,
                                    const std::string& parameter, const std::string& value) {
    return "idsite=" + PercentEncoded(config.siteId) +
           "&rec=1&apiv=" + std::to_string(kApiVersion) +
           "&_id=" + PercentEncoded(config.visitorId) + "&e_c=" + PercentEncoded(name) +
           "&e_a=" + PercentEncoded(parameter) + "&e_n=" + PercentEncoded(value) +
           (config.userAgent.empty() ? "" : "&ua=" + PercentEncoded(config.userAgent));
}

// The hit's time and the random value are added per send: the age decides whether the time may
// go, and the random value must differ on every request.
std::string MatomoTracker::BulkBody(const std::vector<TrackingQueue::Hit>& hits) {
    const std::int64_t now = clock_.unixSeconds();
    std::uniform_int_distribution<std::uint32_t> randomValue;
    nlohmann::json requests = nlohmann::json::array();
    std::size_t untimed = 0;
    for (const auto& hit : hits) {
        std::string request =
            "?" + hit.query + "&" + kHitIdParameter + "=" + PercentEncoded(hit.hid);
        // A time from the future (the clock was set back since) or not known is left out too:
        // the collector then uses the time of arrival.
        const std::int64_t age = now - hit.queuedAt;
        if (hit.queuedAt > 0 && age >= 0 && age <= kMaxTimestampAgeSeconds) {
            request += "&cdt=" + std::to_string(hit.queuedAt);
        } else if (hit.queuedAt > 0 && age > kMaxTimestampAgeSeconds &&
                   hit.id > notedUntimedThrough_) {
            ++untimed;
            notedUntimedThrough_ = hit.id;
        }
        request += "&rand=" + std::to_string(randomValue(random_));
        requests.push_back(std::move(request));
    }
    if (untimed > 0)
        Log::Write("Analytics: " + std::to_string(untimed) +
                   " events queued more than 23 hours ago are sent without their time");
    nlohmann::json body{{"requests", std::move(requests)}};
    if (!config_.token.empty()) body["token_auth"] = config_.token;
    return body.dump();
}

void MatomoTracker::Track(const std::string& name, const std::string& parameter,
                          const std::string& value) {
    // A new hit is worth a try at once after a lost connection, not against a failing collector.
    if (queue_->Push(HitQuery(config_, name, parameter, value), clock_.unixSeconds()) &&
        !collectorFailing_)
        waitAfterFailure_ = false;
}

void MatomoTracker::Pump(HttpClient& http) {
    if (inFlight_) return;
    if (waitAfterFailure_ && clock_.steady() < retryAt_) return;
    auto hits = queue_->Oldest(kHitsPerSend);
    if (hits.empty()) return;
    if (oneAtATimeThrough_ != 0 && hits.front().id <= oneAtATimeThrough_) hits.resize(1);

    HttpOptions options;
    options.timeoutSeconds = kTimeoutSeconds;
    options.maxBytes = 64 * 1024;  // the collector answers a short status
    inFlight_ = true;
    const std::string body = BulkBody(hits);
    http.Post(config_.url, body, "application/json", options,
              [this, alive = alive_, hits = std::move(hits)](const HttpResult& result) {
                  if (!*alive) return;
                  inFlight_ = false;
                  Answered(hits, result);
              });
}

void MatomoTracker::Answered(const std::vector<TrackingQueue::Hit>& hits,
                             const HttpResult& result) {
    if (!result.ok) {
        Log::Write("Analytics: " + std::to_string(hits.size()) + " events not sent yet (" +
                   result.error + ")");
        // No answer at all (offline) says nothing about the collector; an error status does.
        WaitBeforeRetry(result.status >= 400);
        return;
    }
    const BulkAnswer answer = ReadBulkAnswer(result.body, hits.size());
    std::vector<std::int64_t> done;
    for (std::size_t i : answer.tracked) done.push_back(hits[i].id);
    for (std::size_t i : answer.invalid) done.push_back(hits[i].id);
    queue_->Remove(done);

    if (answer.ambiguous) {
        oneAtATimeThrough_ = hits.back().id;
    } else if (answer.problem.empty() && hits.back().id >= oneAtATimeThrough_) {
        oneAtATimeThrough_ = 0;
    }
    // One line for the whole answer, whatever it left undone.
    std::string line;
    if (!answer.problem.empty())
        line = "Analytics: " + std::to_string(hits.size() - done.size()) +
               " events not sent yet (" + answer.problem + ")";
    if (!answer.invalid.empty())
        line += (line.empty() ? "Analytics: " : "; ") + std::to_string(answer.invalid.size()) +
                " events refused by the collector as invalid were dropped";
    if (!line.empty()) Log::Write(line);
    if (answer.problem.empty() || answer.ambiguous) {
        AnsweredWell();
    } else {
        WaitBeforeRetry(answer.collectorError);
    }
}

void MatomoTracker::WaitBeforeRetry(bool persistent) {
    if (persistent) {
        const int before = retrySeconds_;
        if (collectorFailing_) retrySeconds_ = std::min(retrySeconds_ * 2, kMaxRetrySeconds);
        collectorFailing_ = true;
        if (retrySeconds_ != before)
            Log::Write("Analytics: the collector keeps answering with an error; next try in " +
                       std::to_string(retrySeconds_) + " s");
    }
    waitAfterFailure_ = true;
    retryAt_ = clock_.steady() + std::chrono::seconds(retrySeconds_);
}

void MatomoTracker::AnsweredWell() {
    if (retrySeconds_ != kRetrySeconds)
        Log::Write("Analytics: the collector takes events again; back to the normal pace");
    retrySeconds_ = kRetrySeconds;
    collectorFailing_ = false;
    waitAfterFailure_ = false;
}

}  // namespace cw
