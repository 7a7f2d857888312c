// What many copies of one model in view cost, and what the sky costs.
//
// BM_CrowdFrame/N: level 3 played by its pilot (as BM_LevelFrame does) with N extra crates
// (models/crate.glb, drawn only: no body, no collider) spread over the ground in view of its
// camera, at 1280x720 in an offscreen window. Each run measures the level first without them,
// then with them; "growth" is the median frame with them over the median without. Target: at
// most 1.25 for 1000 crates. "meshes" is what the last frame drew after culling.
//
// CW_CROWD_BENCH_SHOT=/path/crowd saves the last frame of each run as /path/crowd-N.png.
//
// BM_CrowdPasses/N splits the frames with the crates among the renderer's passes.
//
// BM_SkyPass: the sky alone over a whole 1280x720 frame (a camera looking up, nothing in view),
// the most of it any frame draws; "sky" is its pass in ms per frame. Target: at most 0.5 ms on
// 15 cores.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <string>
#include <vector>

#include "app/game_session.h"
#include "frame_timing.h"
#include "offscreen_gl.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/model_renderer.h"
#include "platform/graphics/scene_renderer.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "play_levels.h"
#include "scratch_dir.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point since) {
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

// Crates on the ground where a grid of rays through the lower part of the view meets it, or
// 40 m along a ray that misses it.
void AddCratesInView(cw::World& world, int count, float aspect) {
    if (count <= 0) return;
    cw::World::Scope inWorld(world);
    cw::Camera* camera = cw::Camera::Drawing(world);
    if (camera == nullptr) return;
    const glm::mat4 inverse = glm::inverse(camera->ProjectionMatrix(aspect) * camera->ViewMatrix());
    const int columns = static_cast<int>(std::ceil(std::sqrt(count * 1.6)));
    const int rows = (count + columns - 1) / columns;
    for (int i = 0; i < count; ++i) {
        const float x = -0.9f + 1.8f * (static_cast<float>(i % columns) + 0.5f) / columns;
        const float y = -0.95f + 0.9f * (static_cast<float>(i / columns) + 0.5f) / rows;
        const glm::vec4 nearPoint = inverse * glm::vec4(x, y, -1.0f, 1.0f);
        const glm::vec4 farPoint = inverse * glm::vec4(x, y, 1.0f, 1.0f);
        const glm::vec3 from = glm::vec3(nearPoint) / nearPoint.w;
        const glm::vec3 ray = glm::normalize(glm::vec3(farPoint) / farPoint.w - from);
        float distance = 40.0f;
        if (ray.y < -0.01f) {
            const float toGround = (0.5f - from.y) / ray.y;
            if (toGround > 2.0f && toGround < 150.0f) distance = toGround;
        }
        cw::GameObject* crate = world.CreateObject("BenchCrate" + std::to_string(i));
        crate->transform()->setPosition(from + ray * distance);
        crate->transform()->setLocalEulerAngles({0.0f, static_cast<float>(i * 37 % 360), 0.0f});
        auto* model = crate->AddComponent<cw::ModelRenderer>();
        model->model.path = "models/crate.glb";
        model->node = "Crate";
    }
}

// With `splitPasses`, the frames with the crates also report each of the renderer's passes
// (ms per frame), waiting for the rasteriser after each as BM_LevelPasses does.
void PlayCrowdFrames(benchmark::State& state, bool splitPasses) {
    const int crates = static_cast<int>(state.range(0));
    cw::bench::OffscreenGl gl;
    if (!cw::bench::OpenOffscreenGl(state, gl)) return;
    const cw::bench::ScratchDir scratch;
    if (!scratch.ok()) {
        state.SkipWithError("no scratch folder");
        return;
    }
    cw::app::Options options = cw::bench::LevelRunOptions(scratch, 3);
    options.autoplay = true;
    std::vector<double> withoutMs, withMs;
    std::map<std::string, double, std::less<>> passMs;
    {
        cw::app::GameSession session(options);
        session.Start();
        cw::SceneRenderer scene(*gl.renderer, cw::app::ResolveDataDir(options.dataDir));
        const glm::ivec2 size = gl.window->drawableSize();
        const auto frame = [&] {
            const Clock::time_point start = Clock::now();
            session.Frame(1.0f / 60.0f);
            scene.Draw(session.world(), size.x, size.y);
            gl.window->SwapBuffers();
            glFinish();
            return Ms(start);
        };
        for (int i = 0; i < 30; ++i) frame();
        for (int i = 0; i < 90; ++i) withoutMs.push_back(frame());
        AddCratesInView(session.world(), crates,
                        static_cast<float>(size.x) / static_cast<float>(size.y));
        for (int i = 0; i < 10; ++i) frame();  // the crate's upload, the new objects' starts
        Clock::time_point passStart;
        if (splitPasses) {
            gl.renderer->SetPassObserver([&](std::string_view pass) {
                glFinish();
                passMs[std::string(pass)] += Ms(passStart);
                passStart = Clock::now();
            });
        }
        for (auto _ : state) {
            passStart = Clock::now();
            withMs.push_back(frame());
        }
        gl.renderer->SetPassObserver(nullptr);
        if (const char* shot = std::getenv("CW_CROWD_BENCH_SHOT")) {
            session.Frame(1.0f / 60.0f);
            scene.Draw(session.world(), size.x, size.y);
            gl.renderer->SavePng(std::string(shot) + "-" + std::to_string(crates) + ".png");
            gl.window->SwapBuffers();
        }
        state.counters["meshes"] = gl.renderer->stats().meshes;
        state.counters["drawCalls"] = gl.renderer->stats().drawCalls;
    }
    const double without = cw::bench::MedianMs(withoutMs);
    const double with = cw::bench::MedianMs(withMs);
    state.counters["median"] = with;
    state.counters["medianWithout"] = without;
    if (without > 0.0) state.counters["growth"] = with / without;
    const double frames =
        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    for (const auto& [pass, ms] : passMs) state.counters[pass] = ms / frames;
}

void BM_CrowdFrame(benchmark::State& state) { PlayCrowdFrames(state, false); }
void BM_CrowdPasses(benchmark::State& state) { PlayCrowdFrames(state, true); }
BENCHMARK(BM_CrowdFrame)
    ->Arg(0)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);
BENCHMARK(BM_CrowdPasses)->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SkyPass(benchmark::State& state) {
    cw::bench::OffscreenGl gl;
    if (!cw::bench::OpenOffscreenGl(state, gl)) return;
    cw::render::Renderer& renderer = *gl.renderer;
    const glm::ivec2 size = gl.window->drawableSize();
    const glm::vec3 eye(0.0f, 2.0f, 0.0f);
    // Up from the horizon, towards the sun's side, so the gradient and the sun's glow are in it.
    const glm::mat4 view = glm::lookAt(eye, eye + glm::vec3(0.0f, 0.6f, 1.0f), {0, 1, 0});
    const glm::mat4 proj =
        glm::perspective(glm::radians(60.0f),
                         static_cast<float>(size.x) / static_cast<float>(size.y), 0.3f, 1000.0f);
    const auto frame = [&] {
        renderer.BeginFrame(size.x, size.y);
        renderer.SetCamera(view, proj, eye);
        renderer.SetLight({0.3f, -0.5f, -0.8f}, glm::vec3(1.0f), glm::vec3(0.4f));
        renderer.EndFrame();
        gl.window->SwapBuffers();
    };
    frame();
    glFinish();
    double skyMs = 0.0;
    Clock::time_point passStart;
    renderer.SetPassObserver([&](std::string_view pass) {
        glFinish();
        if (pass == "sky") skyMs += Ms(passStart);
        passStart = Clock::now();
    });
    for (auto _ : state) {
        passStart = Clock::now();
        frame();
        glFinish();
    }
    renderer.SetPassObserver(nullptr);
    state.counters["sky"] =
        skyMs / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}
BENCHMARK(BM_SkyPass)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

}  // namespace
