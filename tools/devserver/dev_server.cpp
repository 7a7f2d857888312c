#include "dev_server.h"

#include "ad_routes.h"
#include "analytics_routes.h"
#include "faults.h"
#include "probe_route.h"
#include "promo_routes.h"

namespace devserver {
namespace {

// New route groups join here.
constexpr RouteModule kModules[] = {
    &AddProbeRoutes,
    &AddAdRoutes,
    &AddAnalyticsRoutes,
    &AddPromoRoutes,
};

}  // namespace

DevServer::DevServer() {
    InstallFaults(server_, state_);
    for (RouteModule add : kModules) add(server_, state_);
    // One request per connection, so stopping never waits out idle keep-alive connections.
    server_.set_keep_alive_max_count(1);
    // The browser build's page, served from another origin, may read every answer; a request
    // the browser checks first (a POST of JSON) is answered here.
    server_.set_default_headers({{"Access-Control-Allow-Origin", "*"}});
    server_.Options(".*", [](const httplib::Request&, httplib::Response& res) {
        res.set_header("Access-Control-Allow-Methods", "GET, POST, OPTIONS");
        res.set_header("Access-Control-Allow-Headers", "Content-Type");
        res.status = 204;
    });
}

int DevServer::Bind(int port) {
    if (port == 0) return server_.bind_to_any_port("127.0.0.1");
    return server_.bind_to_port("127.0.0.1", port) ? port : -1;
}

void DevServer::SetFaultRate(double rate, unsigned seed) {
    std::lock_guard<std::mutex> lock(state_.faultMutex);
    state_.faultRate = rate;
    state_.faultRandom.seed(seed);
}

bool DevServer::Serve() { return server_.listen_after_bind(); }

void DevServer::Stop() {
    state_.stopping = true;
    server_.stop();
}

}  // namespace devserver
