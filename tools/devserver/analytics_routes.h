#pragma once

#include "route_module.h"

namespace devserver {

// A collector for the Matomo HTTP Tracking API, recording every hit in arrival order:
//   POST /matomo.php   bulk body {"requests": ["?<query>", ...]}, or one hit as the query
//                      string of a GET or POST; answers {"status":"success","tracked":N}
//   GET /analytics     the hits recorded so far, one query string per line
void AddAnalyticsRoutes(httplib::Server& server, ServerState& state);

}  // namespace devserver
