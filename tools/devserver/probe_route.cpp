#include "probe_route.h"

namespace devserver {

void AddProbeRoutes(httplib::Server& server, ServerState&) {
    server.Get("/probe", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<!doctype html><title>online</title><p>online</p>\n", "text/html");
    });
}

}  // namespace devserver
