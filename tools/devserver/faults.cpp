#include "faults.h"

#include <chrono>
#include <mutex>
#include <random>
#include <string>
#include <thread>

namespace devserver {
namespace {

constexpr long kMaxDelayMs = 30000;
// A request held without an answer lets go after this, so clients that gave up long ago do not
// keep the server's threads for good.
constexpr long kHangMs = 60000;

long NumberParam(const httplib::Request& req, const char* name, long fallback) {
    if (!req.has_param(name)) return fallback;
    try {
        return std::stol(req.get_param_value(name));
    } catch (const std::exception&) {
        return fallback;
    }
}

// Sleeps in short steps so a shutting-down server is not held up by a slow answer.
void Delay(long ms, const ServerState& state) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!state.stopping && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

enum class Fault { None, Status500, Status503, Truncate, Garbage, Delay };

// A random delay is long enough to overlap other requests and stays under a client's timeout.
constexpr long kShortestDelayMs = 100;
constexpr long kLongestDelayMs = 1500;

// Draws this request's fault, if any, and counts it.
Fault DrawFault(ServerState& state, long& delayMs) {
    std::lock_guard<std::mutex> lock(state.faultMutex);
    ++state.requests;
    if (state.faultRate <= 0) return Fault::None;
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    if (chance(state.faultRandom) >= state.faultRate) return Fault::None;
    ++state.faulted;
    std::uniform_int_distribution<int> kind(0, 4);  // one of the five kinds below
    std::uniform_int_distribution<long> delay(kShortestDelayMs, kLongestDelayMs);
    switch (kind(state.faultRandom)) {
        case 0: return Fault::Status500;
        case 1: return Fault::Status503;
        case 2: return Fault::Truncate;
        case 3: return Fault::Garbage;
        default: delayMs = delay(state.faultRandom); return Fault::Delay;
    }
}

void TruncatedBody(httplib::Response& res) {
    // Promises 1000 bytes, writes 100, then gives up: the client sees a cut connection.
    res.set_content_provider(1000, "text/plain",
                             [](size_t offset, size_t, httplib::DataSink& sink) {
                                 if (offset > 0) return false;
                                 const std::string part(100, 't');
                                 sink.write(part.data(), part.size());
                                 return true;
                             });
}

void GarbageBody(httplib::Response& res) {
    std::string junk;
    for (int i = 0; i < 512; ++i) junk.push_back(static_cast<char>((i * 131 + 7) % 256));
    res.set_content(junk, "application/octet-stream");
}

}  // namespace

void InstallFaults(httplib::Server& server, ServerState& state) {
    server.Get("/faults/stats", [&state](const httplib::Request&, httplib::Response& res) {
        std::lock_guard<std::mutex> lock(state.faultMutex);
        res.set_content("{\"requests\":" + std::to_string(state.requests) +
                            ",\"faulted\":" + std::to_string(state.faulted) + "}\n",
                        "application/json");
    });
    server.set_pre_routing_handler([&state](const httplib::Request& req, httplib::Response& res) {
        using Result = httplib::Server::HandlerResponse;
        // Path prefixes, for clients that build their addresses from a base (an ad server).
        if (req.path.rfind("/hang/", 0) == 0) {
            Delay(kHangMs, state);
            res.status = 503;
            return Result::Handled;
        }
        if (req.path.rfind("/slow/", 0) == 0) {
            const auto slash = req.path.find('/', 6);
            long ms = 0;
            try {
                ms = std::stol(req.path.substr(6, slash - 6));
            } catch (const std::exception&) {
                ms = -1;
            }
            if (slash == std::string::npos || ms < 0) {
                res.status = 400;
                res.set_content("expected /slow/<ms>/<path>\n", "text/plain");
                return Result::Handled;
            }
            Delay(ms < kMaxDelayMs ? ms : kMaxDelayMs, state);
            std::string rest = req.path.substr(slash);
            if (const auto query = req.target.find('?'); query != std::string::npos)
                rest += req.target.substr(query);
            res.set_redirect(rest, 307);
            return Result::Handled;
        }
        const long delay = NumberParam(req, "delay_ms", 0);
        if (delay > 0) Delay(delay < kMaxDelayMs ? delay : kMaxDelayMs, state);

        const long status = NumberParam(req, "status", 0);
        if (status >= 100 && status <= 599) {
            res.status = static_cast<int>(status);
            res.set_content("status " + std::to_string(status) + "\n", "text/plain");
            return Result::Handled;
        }
        if (NumberParam(req, "truncate", 0) == 1) {
            TruncatedBody(res);
            return Result::Handled;
        }
        if (NumberParam(req, "garbage", 0) == 1) {
            GarbageBody(res);
            return Result::Handled;
        }
        long randomDelay = 0;
        const Fault fault =
            req.path == "/faults/stats" ? Fault::None : DrawFault(state, randomDelay);
        switch (fault) {
            case Fault::None: break;
            case Fault::Status500:
            case Fault::Status503: {
                const int code = fault == Fault::Status500 ? 500 : 503;
                res.status = code;
                res.set_content("status " + std::to_string(code) + "\n", "text/plain");
                return Result::Handled;
            }
            case Fault::Truncate: TruncatedBody(res); return Result::Handled;
            case Fault::Garbage: GarbageBody(res); return Result::Handled;
            case Fault::Delay: Delay(randomDelay, state); break;
        }
        return Result::Unhandled;
    });
}

}  // namespace devserver
