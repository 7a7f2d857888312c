#pragma once

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "offscreen_gl.h"
#include "platform/core/world.h"
#include "platform/graphics/scene_renderer.h"
#include "platform/scene/scene_library.h"

namespace cw::bench {

// The median of frame times (ms); 0 for none. Reorders `frameMs`.
inline double MedianMs(std::vector<double>& frameMs) {
    if (frameMs.empty()) return 0.0;
    const auto middle = frameMs.begin() + static_cast<std::ptrdiff_t>(frameMs.size() / 2);
    std::nth_element(frameMs.begin(), middle, frameMs.end());
    return *middle;
}

// The demo scene's median frame (world step, scene bridge, renderer, swap) in the same window,
// so a level's frame can be given as a multiple of it: the machine's speed and its load at the
// moment cancel out of the ratio.
inline double DemoSceneMedianMs(OffscreenGl& gl, int frames = 90) {
    SceneLibrary library(CW_DEFAULT_DATA_DIR);
    World world;
    world.SetSceneSource(&library);
    world.LoadScene("Demo");
    SceneRenderer scene(*gl.renderer, CW_DEFAULT_DATA_DIR);
    const glm::ivec2 size = gl.window->drawableSize();
    for (int i = 0; i < 5; ++i) scene.Draw(world, size.x, size.y);  // glyphs, framebuffers
    glFinish();
    using Clock = std::chrono::steady_clock;
    std::vector<double> frameMs;
    for (int i = 0; i < frames; ++i) {
        const Clock::time_point start = Clock::now();
        world.Step(1.0f / 60.0f);
        scene.Draw(world, size.x, size.y);
        gl.window->SwapBuffers();
        glFinish();
        frameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return MedianMs(frameMs);
}

}  // namespace cw::bench
