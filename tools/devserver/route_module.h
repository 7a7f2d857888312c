#pragma once

#include <httplib.h>

#include <atomic>

namespace devserver {

// What every route module may read while it answers. The server owns it; handlers run on the
// server's worker threads.
struct ServerState {
    std::atomic<bool> stopping{false};  // set on shutdown so slow answers give up early
};

// A group of routes that belong together (probe page, ad units, feeds, ...). Each module
// registers its own paths; the server knows nothing of what they serve.
using RouteModule = void (*)(httplib::Server& server, ServerState& state);

}  // namespace devserver
