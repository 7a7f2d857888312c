#include "platform/services/http_wait.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace cw {

bool PumpUntil(HttpClient& client, const std::function<bool()>& done, double maxSeconds) {
    // A day at most, and no time for a negative or NaN one, so the deadline cannot overflow.
    const double seconds = maxSeconds > 0 ? std::min(maxSeconds, 86400.0) : 0.0;
    const auto end = std::chrono::steady_clock::now() +
                     std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                         std::chrono::duration<double>(seconds));
    if (done()) return true;
    while (std::chrono::steady_clock::now() < end) {
        client.Pump();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

}  // namespace cw
