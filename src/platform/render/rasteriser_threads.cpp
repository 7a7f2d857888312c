#include "platform/render/rasteriser_threads.h"

#include <cstdlib>
#include <string>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sched.h>
#endif

namespace cw::render {

std::optional<int> RasteriserThreadsFor(int cores, const char* userSetting) {
    if (userSetting != nullptr || cores < 2) return std::nullopt;
    return cores + 1;
}

void ShareSoftwareRasterising() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    // The cores this process may run on, as the driver counts them (a pinned run has fewer).
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return;
    const std::optional<int> threads =
        RasteriserThreadsFor(CPU_COUNT(&allowed), std::getenv("LP_NUM_THREADS"));
    if (threads) setenv("LP_NUM_THREADS", std::to_string(*threads).c_str(), /*overwrite=*/0);
#endif
}

}  // namespace cw::render
