#pragma once

#include "route_module.h"

namespace devserver {

// A collector for the Matomo HTTP Tracking API that answers as Matomo does, recording every hit
// it tracks in arrival order:
//   POST /matomo.php   bulk body {"requests": ["?<query>", ...], "token_auth": T}, or one hit as
//                      the query string of a GET or POST; answers {"status":"success",
//                      "tracked":N,"invalid":M}, with "invalid_indices" (positions of the invalid
//                      hits) when the send carries a token. A hit is invalid when its idsite is
//                      not a site of the collector, or its cdt is more than 24 h old and the send
//                      carries no token. A hit whose cw_hid was taken before is a duplicate: it
//                      counts as tracked but is dropped, not recorded again. Switches in the
//                      collector's own address:
//                      answer_delay_ms=N (at most 30 s) takes the hits, then holds the answer
//                      back N ms, as a collector whose answer never reaches a dying client.
//                      error_status=N answers HTTP N with {"status":"error","tracked":0,
//                      "invalid":0} and takes nothing, as a failing Matomo (N may be 200).
//                      token=T takes only sends whose token_auth is T; any other send is
//                      answered 400 with that error result. Without it any token counts.
//                      sites=1,7 makes these the collector's only sites (default: any id).
//   GET /analytics     the hits recorded so far, one query string per line
//   GET /analytics/duplicates   {"dropped": N, "ids": [cw_hid of each dropped repeat, ...]}
void AddAnalyticsRoutes(httplib::Server& server, ServerState& state);

}  // namespace devserver
