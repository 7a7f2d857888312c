#include "analytics_routes.h"

#include <chrono>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

namespace devserver {
namespace {

constexpr const char* kHitIdKey = "cw_hid=";
constexpr long kMaxAnswerDelayMs = 30000;

struct HitLog {
    std::mutex mutex;
    std::vector<std::string> hits;
    std::unordered_set<std::string> ids;    // every cw_hid taken so far
    std::vector<std::string> duplicateIds;  // each repeat dropped, in arrival order
};

// The request's own query string as sent, so a test reads exactly what the game encoded.
std::string RawQuery(const httplib::Request& req) {
    const auto mark = req.target.find('?');
    return mark == std::string::npos ? std::string() : req.target.substr(mark + 1);
}

// The hit's cw_hid, still encoded; empty when it has none.
std::string HitId(const std::string& query) {
    std::size_t at = 0;
    while ((at = query.find(kHitIdKey, at)) != std::string::npos) {
        if (at == 0 || query[at - 1] == '&') {
            const std::size_t start = at + std::char_traits<char>::length(kHitIdKey);
            return query.substr(start, query.find('&', start) - start);
        }
        ++at;
    }
    return {};
}

long AnswerDelayMs(const httplib::Request& req) {
    if (!req.has_param("answer_delay_ms")) return 0;
    try {
        const long ms = std::stol(req.get_param_value("answer_delay_ms"));
        return ms < 0 ? 0 : (ms > kMaxAnswerDelayMs ? kMaxAnswerDelayMs : ms);
    } catch (const std::exception&) {
        return 0;
    }
}

}  // namespace

void AddAnalyticsRoutes(httplib::Server& server, ServerState& state) {
    static HitLog log;  // one server per process

    auto collect = [&state](const httplib::Request& req, httplib::Response& res) {
        std::vector<std::string> hits;
        if (req.method == "POST" && !req.body.empty()) {
            const auto body = nlohmann::json::parse(req.body, nullptr, false);
            const bool bulk =
                body.is_object() && body.contains("requests") && body["requests"].is_array();
            if (!bulk) {
                res.status = 400;
                res.set_content("{\"status\":\"error\"}", "application/json");
                return;
            }
            for (const auto& hit : body["requests"]) {
                if (!hit.is_string()) continue;
                std::string query = hit.get<std::string>();
                if (!query.empty() && query[0] == '?') query.erase(0, 1);
                hits.push_back(query);
            }
        } else if (const std::string query = RawQuery(req); !query.empty()) {
            hits.push_back(query);
        }
        {
            // A repeat of a hit already taken counts as tracked (the collector has it) but is
            // not recorded again.
            std::lock_guard lock(log.mutex);
            for (const auto& hit : hits) {
                const std::string id = HitId(hit);
                if (!id.empty() && !log.ids.insert(id).second) {
                    log.duplicateIds.push_back(id);
                    continue;
                }
                log.hits.push_back(hit);
            }
        }
        // The hits are taken before the answer is held back, as when a client dies mid-send.
        const auto until =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(AnswerDelayMs(req));
        while (!state.stopping && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        res.set_content("{\"status\":\"success\",\"tracked\":" + std::to_string(hits.size()) +
                            ",\"invalid\":0}",
                        "application/json");
    };
    server.Post("/matomo.php", collect);
    server.Get("/matomo.php", collect);
    server.Get("/analytics", [](const httplib::Request&, httplib::Response& res) {
        std::string lines;
        {
            std::lock_guard lock(log.mutex);
            for (const auto& hit : log.hits) lines += hit + "\n";
        }
        res.set_content(lines, "text/plain");
    });
    server.Get("/analytics/duplicates", [](const httplib::Request&, httplib::Response& res) {
        nlohmann::json ids = nlohmann::json::array();
        {
            std::lock_guard lock(log.mutex);
            for (const auto& id : log.duplicateIds) ids.push_back(id);
        }
        res.set_content(nlohmann::json{{"dropped", ids.size()}, {"ids", ids}}.dump(),
                        "application/json");
    });
}

}  // namespace devserver
