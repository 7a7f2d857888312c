// Development server for the game's outside services, on loopback only.
//   devserver [--port N] [--fault-rate P] [--fault-seed S]
// --port 0, the default, picks a free port; --fault-rate P (0..1) fails that share of requests
// at random (see faults.h), drawn from seed S (default 1) so a run can be repeated.
// Prints "devserver listening on http://127.0.0.1:PORT" once it accepts connections, and stops
// cleanly on SIGINT or SIGTERM.
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <thread>

#include "dev_server.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: devserver [--port N] [--fault-rate P] [--fault-seed S]\n"
                 "  N in 0..65535 (0 picks a free port); P in 0..1; S a whole number\n");
    return 2;
}

// A whole number of decimal digits only, at most `most`: no sign, space or empty text, which
// strtoul would take as a wrapped-round or zero value.
bool ReadWholeNumber(const char* text, unsigned long most, unsigned long& out) {
    if (!std::isdigit(static_cast<unsigned char>(*text))) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtoul(text, &end, 10);
    return *end == '\0' && errno == 0 && out <= most;
}

}  // namespace

int main(int argc, char** argv) {
    int port = 0;
    double faultRate = 0;
    unsigned long faultSeed = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--port") == 0 && i + 1 < argc) {
            unsigned long value = 0;
            if (!ReadWholeNumber(argv[++i], 65535, value)) return Usage();
            port = static_cast<int>(value);
        } else if (std::strcmp(argv[i], "--fault-rate") == 0 && i + 1 < argc) {
            const char* text = argv[++i];
            char* end = nullptr;
            faultRate = std::strtod(text, &end);
            if (*text == '\0' || *end != '\0' || !(faultRate >= 0 && faultRate <= 1))
                return Usage();
        } else if (std::strcmp(argv[i], "--fault-seed") == 0 && i + 1 < argc) {
            if (!ReadWholeNumber(argv[++i], std::numeric_limits<unsigned>::max(), faultSeed))
                return Usage();
        } else {
            return Usage();
        }
    }

    // The signals are taken by sigwait below, never by a handler.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    devserver::DevServer server;
    server.SetFaultRate(faultRate, static_cast<unsigned>(faultSeed));
    const int bound = server.Bind(port);
    if (bound <= 0) {
        std::fprintf(stderr, "devserver: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    std::thread serving([&server] { server.Serve(); });
    // Stop() is ignored until the server runs, so an early signal must not get there first.
    while (!server.Running()) std::this_thread::yield();
    std::printf("devserver listening on http://127.0.0.1:%d\n", bound);
    std::fflush(stdout);

    int received = 0;
    sigwait(&signals, &received);
    server.Stop();
    serving.join();
    return 0;
}
