#pragma once

#include "route_module.h"

namespace devserver {

// A collector for the Matomo HTTP Tracking API, recording every hit in arrival order:
//   POST /matomo.php   bulk body {"requests": ["?<query>", ...]}, or one hit as the query
//                      string of a GET or POST; answers {"status":"success","tracked":N,
//                      "invalid":0}. A hit whose cw_hid was taken before is a duplicate: it
//                      counts as tracked but is dropped, not recorded again.
//                      answer_delay_ms=N (at most 30 s) takes the hits, then holds the answer
//                      back N ms, as a collector whose answer never reaches a dying client.
//   GET /analytics     the hits recorded so far, one query string per line
//   GET /analytics/duplicates   {"dropped": N, "ids": [cw_hid of each dropped repeat, ...]}
void AddAnalyticsRoutes(httplib::Server& server, ServerState& state);

}  // namespace devserver
