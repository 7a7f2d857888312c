// Development server for the game's outside services, on loopback only.
//   devserver [--port N]   (0, the default, picks a free port)
// Prints "devserver listening on http://127.0.0.1:PORT" once it accepts connections, and stops
// cleanly on SIGINT or SIGTERM.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "dev_server.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: devserver [--port N]   (N in 0..65535; 0 picks a free port)\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int port = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--port") == 0 && i + 1 < argc) {
            char* end = nullptr;
            const long value = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || value < 0 || value > 65535) return Usage();
            port = static_cast<int>(value);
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
