#pragma once

#include <httplib.h>

#include <string>

#include "route_module.h"

namespace devserver {

// The development server: every route module plus the fault switches, on one loopback port.
class DevServer {
public:
    DevServer();

    // Binds to `port` on 127.0.0.1 (0 picks a free one); returns the port or -1.
    int Bind(int port);
    // Gives each later request the chance `rate` (0..1) of a random fault, drawn from `seed`.
    void SetFaultRate(double rate, unsigned seed);
    // Serves until Stop(); call from a thread of its own.
    bool Serve();
    void Stop();
    bool Running() const { return server_.is_running(); }

private:
    httplib::Server server_;
    ServerState state_;
};

}  // namespace devserver
