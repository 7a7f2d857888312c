#pragma once

#include "route_module.h"

namespace devserver {

// Fault switches any request can ask for through its query string, so a test makes each
// failure happen on the very route it exercises:
//   delay_ms=N   wait N ms (at most 30 s) before answering
//   status=N     answer with HTTP status N (100..599) and a short body instead of the route
//   truncate=1   announce a body, send part of it and close the connection
//   garbage=1    answer 200 with bytes that are not what the route serves
// and through path prefixes, for clients that append their own paths to a base address:
//   /hang/<path>        no answer at all (the request is held 60 s, then dropped with a 503)
//   /slow/<ms>/<path>   wait <ms> (at most 30 s), then redirect to /<path>
// With a fault rate (devserver --fault-rate P), each request meets, with probability P, one of
// an error status (500 or 503), a cut body, garbage, or a delay of up to 1.5 s before its route
// answers; GET /faults/stats answers {"requests":N,"faulted":M} and is never faulted itself.
void InstallFaults(httplib::Server& server, ServerState& state);

}  // namespace devserver
