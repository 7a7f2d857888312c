#pragma once

#include "route_module.h"

namespace devserver {

// An ad server speaking VAST 4:
//   GET /ads/<unit>          a VAST document for the unit (see ad_units.cpp for the units)
//   GET /creatives/<name>    the image creatives the documents point at
//   GET /track?...           records a tracking hit and answers 204
//   GET /tracking            the hits so far, one query string a line, oldest first
void AddAdRoutes(httplib::Server& server, ServerState& state);

}  // namespace devserver
