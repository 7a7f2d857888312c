// What recording a run adds to a frame: the window's events of the frame, a pilot's press and
// the axes compared with the last frame's, as a level with a full set of controls has them.
// Target: a few microseconds, against a frame's 16.7 ms.

#include <benchmark/benchmark.h>

#include "app/run_capture.h"
#include "platform/core/world.h"
#include "platform/input/axes.h"

namespace {

void BM_RecordOneFrame(benchmark::State& state) {
    cw::World world;
    auto& axes = world.GetSystem<cw::Axes>();
    for (int i = 0; i < 24; ++i) axes.Set("Axis" + std::to_string(i), 0, cw::Axes::Source::Touch);
    cw::app::RunCapture capture("bench", "GamePlay", 1, {});
    cw::render::InputEvent move;
    move.type = cw::render::InputEventType::PointerMove;
    move.position = {640, 360};
    long frame = 0;
    for (auto _ : state) {
        // A finger dragging, two axes changing: a busy frame of a player's run.
        capture.Window(world, move);
        axes.Set("Axis" + std::to_string(frame % 24), static_cast<float>(frame % 2),
                 cw::Axes::Source::Touch);
        axes.Set("Axis3", static_cast<float>(frame % 3) - 1, cw::Axes::Source::Keyboard);
        capture.Close(world, 1.0 / 60);
        // A recording is bounded; start again before it is full, as the next level run would.
        if (++frame % 60000 == 0) {
            state.PauseTiming();
            capture = cw::app::RunCapture("bench", "GamePlay", 1, {});
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_RecordOneFrame)->Unit(benchmark::kMicrosecond);

void BM_WriteALevelRun(benchmark::State& state) {
    cw::World world;
    cw::app::RunCapture capture("bench", "GamePlay", 1, {});
    auto& axes = world.GetSystem<cw::Axes>();
    // 200 s at 60 frames a second with an input most frames: the longest level run kept.
    for (int frame = 0; frame < 12000; ++frame) {
        axes.Set("GasBrake", static_cast<float>(frame / 7 % 3) - 1, cw::Axes::Source::Touch);
        capture.Close(world, 1.0 / 60);
    }
    size_t bytes = 0;
    for (auto _ : state) bytes = capture.recording().ToJsonText().size();
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WriteALevelRun)->Unit(benchmark::kMillisecond);

}  // namespace
