#include "analytics_routes.h"

#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace devserver {
namespace {

struct HitLog {
    std::mutex mutex;
    std::vector<std::string> hits;
};

// The request's own query string as sent, so a test reads exactly what the game encoded.
std::string RawQuery(const httplib::Request& req) {
    const auto mark = req.target.find('?');
    return mark == std::string::npos ? std::string() : req.target.substr(mark + 1);
}

}  // namespace

void AddAnalyticsRoutes(httplib::Server& server, ServerState&) {
    static HitLog log;  // one server per process

    auto collect = [](const httplib::Request& req, httplib::Response& res) {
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
            std::lock_guard lock(log.mutex);
            log.hits.insert(log.hits.end(), hits.begin(), hits.end());
        }
        res.set_content("{\"status\":\"success\",\"tracked\":" + std::to_string(hits.size()) + "}",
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
}

}  // namespace devserver
