#include "analytics_routes.h"

#include <chrono>
#include <ctime>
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

// One parameter of a hit's query, decoded; empty when it has none.
std::string Param(const std::string& query, const std::string& key) {
    std::size_t at = 0;
    while (at <= query.size()) {
        const std::size_t end = std::min(query.find('&', at), query.size());
        const std::string pair = query.substr(at, end - at);
        if (pair.rfind(key + "=", 0) == 0)
            return httplib::detail::decode_url(pair.substr(key.size() + 1), true);
        at = end + 1;
    }
    return {};
}

// A hit's cdt as Matomo reads it: a Unix timestamp or a UTC "YYYY-MM-DD HH:MM:SS"; 0 when it
// has none or it does not parse (Matomo then uses the time of arrival).
std::int64_t HitTime(const std::string& cdt) {
    if (cdt.empty()) return 0;
    if (cdt.find_first_not_of("0123456789") == std::string::npos && cdt.size() <= 12)
        return std::stoll(cdt);
    std::tm tm{};
    char rest = 0;
    if (std::sscanf(cdt.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &tm.tm_year, &tm.tm_mon, &tm.tm_mday,
                    &tm.tm_hour, &tm.tm_min, &tm.tm_sec, &rest) != 6)
        return 0;
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    return static_cast<std::int64_t>(timegm(&tm));
}

// Whether `id` is a site this collector has: any positive whole number, or one of `sites`
// ("1,7") when the request names them.
bool KnownSite(const std::string& id, const std::string& sites) {
    if (id.empty() || id[0] == '0' || id.find_first_not_of("0123456789") != std::string::npos)
        return false;
    if (sites.empty()) return true;
    return ("," + sites + ",").find("," + id + ",") != std::string::npos;
}

// Matomo refuses as invalid a hit for a site it does not have, and one whose cdt is more than a
// day old when the send is not authenticated.
bool ValidHit(const std::string& hit, const std::string& sites, bool authenticated) {
    if (!KnownSite(Param(hit, "idsite"), sites)) return false;
    const std::int64_t time = HitTime(Param(hit, "cdt"));
    const std::int64_t now = static_cast<std::int64_t>(std::time(nullptr));
    return authenticated || time == 0 || now - time <= 24 * 3600;
}

void AnswerJson(httplib::Response& res, int status, const nlohmann::json& answer) {
    res.status = status;
    res.set_content(answer.dump(), "application/json");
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
        // A collector that cannot track answers as Matomo does: an error status and a result
        // that tracked nothing.
        const nlohmann::json failed = {{"status", "error"}, {"tracked", 0}, {"invalid", 0}};
        if (req.has_param("error_status")) {
            const long status =
                std::strtol(req.get_param_value("error_status").c_str(), nullptr, 10);
            AnswerJson(res, status >= 200 && status <= 599 ? static_cast<int>(status) : 500,
                       failed);
            return;
        }
        std::vector<std::string> hits;
        std::string token;
        if (req.method == "POST" && !req.body.empty()) {
            const auto body = nlohmann::json::parse(req.body, nullptr, false);
            const bool bulk =
                body.is_object() && body.contains("requests") && body["requests"].is_array();
            if (!bulk) {
                AnswerJson(res, 400, failed);
                return;
            }
            if (const auto it = body.find("token_auth"); it != body.end() && it->is_string())
                token = it->get<std::string>();
            for (const auto& hit : body["requests"]) {
                if (!hit.is_string()) continue;
                std::string query = hit.get<std::string>();
                if (!query.empty() && query[0] == '?') query.erase(0, 1);
                hits.push_back(query);
            }
        } else if (const std::string query = RawQuery(req); !query.empty()) {
            hits.push_back(query);
            token = Param(query, "token_auth");
        }
        // token=T: only sends that carry token_auth T are taken. Without it any token counts.
        const std::string required = req.has_param("token") ? req.get_param_value("token") : "";
        const bool authenticated = !token.empty() && (required.empty() || token == required);
        if (!required.empty() && !authenticated) {
            AnswerJson(res, 400, failed);
            return;
        }
        const std::string sites = req.has_param("sites") ? req.get_param_value("sites") : "";
        std::size_t tracked = 0;
        std::vector<std::size_t> invalid;
        {
            // A repeat of a hit already taken counts as tracked (the collector has it) but is
            // not recorded again.
            std::lock_guard lock(log.mutex);
            for (std::size_t i = 0; i < hits.size(); ++i) {
                const std::string& hit = hits[i];
                if (!ValidHit(hit, sites, authenticated)) {
                    invalid.push_back(i);
                    continue;
                }
                ++tracked;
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
        nlohmann::json answer = {
            {"status", "success"}, {"tracked", tracked}, {"invalid", invalid.size()}};
        // Matomo says which hits were invalid only to an authenticated sender.
        if (authenticated) answer["invalid_indices"] = invalid;
        AnswerJson(res, 200, answer);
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
