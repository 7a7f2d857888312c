#pragma once

#include <httplib.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <random>

namespace devserver {

// What every route module may read while it answers. The server owns it; handlers run on the
// server's worker threads.
struct ServerState {
    std::atomic<bool> stopping{false};  // set on shutdown so slow answers give up early

    // Random faults for long runs (see faults.h); off while `faultRate` is 0.
    double faultRate = 0;
    std::mutex faultMutex;  // guards the generator and the counts below
    std::mt19937 faultRandom{1};
    std::uint64_t requests = 0;
    std::uint64_t faulted = 0;
};

// A group of routes that belong together (probe page, ad units, feeds, ...). Each module
// registers its own paths; the server knows nothing of what they serve.
using RouteModule = void (*)(httplib::Server& server, ServerState& state);

}  // namespace devserver
