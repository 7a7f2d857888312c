// Frame time of the demo scene through the whole engine path (world step, scene bridge,
// renderer) at 1280x720 in an offscreen window. Target: under 16.7 ms.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "offscreen_gl.h"
#include "platform/core/world.h"
#include "platform/graphics/scene_renderer.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/scene/scene_library.h"

namespace {

void BM_DemoSceneFrame(benchmark::State& state) {
    cw::bench::OffscreenGl gl;
    if (!cw::bench::OpenOffscreenGl(state, gl)) return;
    cw::render::Window& window = *gl.window;
    cw::render::Renderer& renderer = *gl.renderer;
    cw::SceneLibrary library(CW_DEFAULT_DATA_DIR);
    cw::World world;
    world.SetSceneSource(&library);
    world.LoadScene("Demo");
    cw::SceneRenderer scene(renderer, CW_DEFAULT_DATA_DIR);
    const glm::ivec2 size = window.drawableSize();
    scene.Draw(world, size.x, size.y);  // warm-up: glyphs, framebuffers
    glFinish();
    for (auto _ : state) {
        world.Step(1.0f / 60.0f);
        scene.Draw(world, size.x, size.y);
        window.SwapBuffers();
        glFinish();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetLabel(window.glVersion());
}
BENCHMARK(BM_DemoSceneFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
