#pragma once

#include "route_module.h"

namespace devserver {

// The connectivity probe's page: GET /probe answers a small HTML page with status 200.
void AddProbeRoutes(httplib::Server& server, ServerState& state);

}  // namespace devserver
