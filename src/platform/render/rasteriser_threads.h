#pragma once

// Engine-internal: how the window tunes the software rasteriser.

#include <optional>

namespace cw::render {

// How many drawing threads llvmpipe, Mesa's software rasteriser, should start on `cores` cores:
// one more than the cores, or none to leave the driver's own choice (one per core) when a
// user has set LP_NUM_THREADS (`userSetting`) or there is a single core, which the driver
// draws on without threads.
//
// Why one more: a frame is done when its last tile is drawn. With one thread per core the
// game's own thread and the display server take turns on those same cores, and the tiles of a
// thread waiting for its turn hold up the whole frame; a spare thread takes them over. Measured
// with 2 cores, 1280x720 levels: frames 15-25 % shorter with three threads than with two.
std::optional<int> RasteriserThreadsFor(int cores, const char* userSetting);

// Applies RasteriserThreadsFor to this process's cores through LP_NUM_THREADS, which the driver
// reads when it starts; hardware drivers ignore it. Call before the first GL context and before
// the game starts threads of its own (it changes the environment). Does nothing in a browser.
void ShareSoftwareRasterising();

}  // namespace cw::render
