#include "ad_routes.h"

#include <mutex>
#include <string>
#include <vector>

#include "ad_units.h"
#include "creatives.h"

namespace devserver {
namespace {

struct TrackingLog {
    std::mutex mutex;
    std::vector<std::string> hits;
};

std::string Base(const httplib::Request& req) { return "http://" + req.get_header_value("Host"); }

}  // namespace

void AddAdRoutes(httplib::Server& server, ServerState&) {
    static TrackingLog tracking;  // one server per process

    server.Get(R"(/ads/(.+))", [](const httplib::Request& req, httplib::Response& res) {
        const auto vast = VastForUnit(req.matches[1], Base(req));
        if (!vast) {
            res.status = 404;
            res.set_content("no such ad unit\n", "text/plain");
            return;
        }
        res.set_content(*vast, "application/xml");
    });
    server.Get(R"(/creatives/([A-Za-z0-9._-]+))",
               [](const httplib::Request& req, httplib::Response& res) {
                   const std::string name = req.matches[1];
                   const auto body = Creative(name);
                   if (!body) {
                       res.status = 404;
                       return;
                   }
                   const bool video = name.size() > 4 && name.substr(name.size() - 4) == ".mp4";
                   res.set_content(*body, video ? "video/mp4" : "image/png");
               });
    server.Get("/track", [](const httplib::Request& req, httplib::Response& res) {
        std::string query;
        for (const auto& [key, value] : req.params)
            query += (query.empty() ? "" : "&") + key + "=" + value;
        std::lock_guard lock(tracking.mutex);
        tracking.hits.push_back(query);
        res.status = 204;
    });
    server.Get("/tracking", [](const httplib::Request&, httplib::Response& res) {
        std::string lines;
        {
            std::lock_guard lock(tracking.mutex);
            for (const auto& hit : tracking.hits) lines += hit + "\n";
        }
        res.set_content(lines, "text/plain");
    });
    server.Get("/landing", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<!doctype html><title>advertiser</title>\n", "text/html");
    });
}

}  // namespace devserver
