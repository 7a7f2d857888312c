// Frame time of each level of the play scene through the whole game path (its pilot playing
// where it has one, world step, scene bridge, renderer) at 1280x720 in an offscreen window.
// Target: median under 16.7 ms on 15 cores, under 33 ms pinned to two (taskset -c 0,1).
// The CPU column is the whole process's CPU time per frame, the rasteriser's threads included:
// the frame's work, which a busy machine does not inflate the way it inflates the wall time.
// The time columns are means; the "median" counter is the median frame's wall time (ms), which
// the odd frame slowed by the rest of a shared machine does not move. "demoRatio" is that median
// over the demo scene's, measured in the same window just before the level (BM_DemoSceneFrame's
// path): target at most 1.6 on 15 cores and on two.
//
// BM_LevelPasses splits the same frames among the renderer's passes (counters in ms per frame):
// it waits for the rasteriser after each pass, so its total exceeds the frame's ("prepare"
// counts from the scene bridge's start, the world step excluded).
//
// CW_BENCH_DATA_DIR=/path/data measures another data folder (say, one with the machines'
// earlier templates) with the same binary.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/game_session.h"
#include "frame_timing.h"
#include "offscreen_gl.h"
#include "platform/graphics/scene_renderer.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "play_levels.h"
#include "scratch_dir.h"

namespace {

// Plays the level given by the benchmark's argument and draws one frame per iteration; with
// `splitPasses`, reports the time of each of the renderer's passes.
void PlayLevelFrames(benchmark::State& state, bool splitPasses) {
    const int level = static_cast<int>(state.range(0));
    cw::bench::OffscreenGl gl;
    if (!cw::bench::OpenOffscreenGl(state, gl)) return;
    cw::render::Window& window = *gl.window;
    cw::render::Renderer& renderer = *gl.renderer;
    const cw::bench::ScratchDir scratch;
    if (!scratch.ok()) {
        state.SkipWithError("no scratch folder");
        return;
    }
    cw::app::Options options = cw::bench::LevelRunOptions(scratch, level);
    options.autoplay = true;
    using Clock = std::chrono::steady_clock;
    std::map<std::string, double, std::less<>> passMs;
    Clock::time_point passStart;
    std::vector<double> frameMs;
    const double demoMs = splitPasses ? 0.0 : cw::bench::DemoSceneMedianMs(gl);
    {
        cw::app::GameSession session(options);
        session.Start();
        cw::SceneRenderer scene(renderer, cw::app::ResolveDataDir(options.dataDir));
        const glm::ivec2 size = window.drawableSize();
        // Into the level: the scene's first frames, uploads, the pilot under way.
        for (int i = 0; i < 30; ++i) {
            session.Frame(1.0f / 60.0f);
            scene.Draw(session.world(), size.x, size.y);
        }
        glFinish();
        if (splitPasses) {
            renderer.SetPassObserver([&](std::string_view pass) {
                glFinish();
                const Clock::time_point now = Clock::now();
                passMs[std::string(pass)] +=
                    std::chrono::duration<double, std::milli>(now - passStart).count();
                passStart = now;
            });
        }
        for (auto _ : state) {
            const Clock::time_point frameStart = Clock::now();
            session.Frame(1.0f / 60.0f);
            passStart = Clock::now();
            scene.Draw(session.world(), size.x, size.y);
            window.SwapBuffers();
            glFinish();
            frameMs.push_back(
                std::chrono::duration<double, std::milli>(Clock::now() - frameStart).count());
        }
        renderer.SetPassObserver(nullptr);
        state.counters["meshes"] = renderer.stats().meshes;
        state.counters["drawCalls"] = renderer.stats().drawCalls;
    }
    const double frames =
        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    for (const auto& [pass, ms] : passMs) state.counters[pass] = ms / frames;
    if (!frameMs.empty()) {
        const double median = cw::bench::MedianMs(frameMs);
        state.counters["median"] = median;
        if (demoMs > 0.0) state.counters["demoRatio"] = median / demoMs;
    }
}

void BM_LevelFrame(benchmark::State& state) { PlayLevelFrames(state, false); }
void BM_LevelPasses(benchmark::State& state) { PlayLevelFrames(state, true); }

BENCHMARK(BM_LevelFrame)
    ->Apply(cw::bench::EveryPlayLevel)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_LevelPasses)
    ->Apply(cw::bench::EveryPlayLevel)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

}  // namespace
