// Frame cost of a busy construction site: ~300 parts with sun shadows, a rope, dust, and a
// play-screen UI of 50 rects with text, at 1280x720 in an offscreen window.
//
// CW_RENDER_BENCH_SHOT=/path/frame.png saves the last frame, to see what was measured.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/renderer.h"
#include "platform/render/ui_scaler.h"
#include "platform/render/window.h"

namespace {

using namespace cw::render;

// The window, the viewport, the projection's aspect ratio and the UI scaler all take this size, so
// they stay in agreement.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// The matrix applies the scale first, then the yaw, then the move. Scale is therefore along the
// part's own axes, and the position is not turned by the yaw.
glm::mat4 Part(glm::vec3 position, glm::vec3 scale, float yawDegrees = 0.0f) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
    m = glm::rotate(m, glm::radians(yawDegrees), glm::vec3(0, 1, 0));
    return glm::scale(m, scale);
}

// The texture handle comes from the renderer passed to BuildSite, so a site goes with that
// renderer and is rebuilt for each benchmark run.
struct Site {
    std::vector<MeshDraw> parts;
    std::vector<Particle> dust;
    TextureHandle ground;
};

// A 64x64 checker of four 32-pixel tiles with fixed noise of 0 to 22, the same on each run. Values
// stay between 108 and 172 after the offsets, so the byte casts cannot wrap. Pixel (32, 0) has
// noise 224 % 23 = 17 on a darker tile: 138 + 17 = 155, so its colour is 155, 147, 125.
ImageRGBA GroundTexture() {
    ImageRGBA img{64, 64, {}};
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const int n = ((x * 7 + y * 13) ^ (x * y)) % 23;
            const bool tile = ((x / 32) + (y / 32)) % 2 == 0;
            const auto v = static_cast<std::uint8_t>((tile ? 150 : 138) + n);
            img.pixels.insert(img.pixels.end(), {v, static_cast<std::uint8_t>(v - 8),
                                                 static_cast<std::uint8_t>(v - 30), 255});
        }
    }
    return img;
}

// Fills the part list once, outside the timed loop, and DrawFrame submits it unchanged. It ends
// with 325 mesh draws and 60 dust particles; changing a loop count here changes the workload and
// makes earlier timings incomparable.
Site BuildSite(Renderer& r) {
    Site s;
    // Repeat wrapping is needed because the ground plane's uvScale of 100 takes the coordinates
    // far beyond 0 to 1.
    s.ground = r.CreateTexture(GroundTexture(), {.repeat = true});
    auto add = [&](Primitive p, glm::mat4 m, glm::vec4 c) {
        s.parts.push_back(MeshDraw{.primitive = p, .model = m, .color = c});
    };
    s.parts.push_back(MeshDraw{.primitive = Primitive::Plane,
                               .model = Part({0, 0, 0}, {400, 1, 400}),
                               .color = {0.78f, 0.72f, 0.6f, 1},
                               .texture = s.ground,
                               .uvScale = {100, 100}});
    // Road with lane marks.
    add(Primitive::Box, Part({0, 0.01f, -6}, {120, 0.02f, 7}), {0.25f, 0.25f, 0.27f, 1});
    // Marks run from x = -57 to 57. Their centre at 0.03 puts them just above the road surface at
    // 0.02, so the two do not fight for the same depth.
    for (int i = 0; i < 20; ++i) {
        add(Primitive::Box, Part({-57.0f + i * 6.0f, 0.03f, -6}, {2.5f, 0.02f, 0.2f}),
            {0.95f, 0.95f, 0.9f, 1});
    }
    // Tower crane: lattice mast, jib, counter-jib, counterweight, cab, trolley, hook.
    const glm::vec4 yellow{0.96f, 0.76f, 0.08f, 1};
    // Sections are 2 high with centres at 1, 3, up to 31, so the mast stands unbroken from the
    // ground to 32.
    for (int i = 0; i < 16; ++i) {
        const float y = 1.0f + i * 2.0f;
        for (int c = 0; c < 4; ++c) {
            // The low bit of c picks the x side and the high bit the z side: c = 2 gives (-0.8,
            // 0.8). Four values cover the four corners.
            const float x = (c % 2 == 0 ? -0.8f : 0.8f), z = (c < 2 ? -0.8f : 0.8f);
            add(Primitive::Box, Part({8 + x, y, 14 + z}, {0.18f, 2.0f, 0.18f}), yellow);
        }
        add(Primitive::Box, Part({8, y + 0.9f, 14}, {1.7f, 0.12f, 0.12f}), yellow);
        add(Primitive::Box, Part({8, y + 0.9f, 14}, {0.12f, 0.12f, 1.7f}), yellow);
    }
    add(Primitive::Box, Part({8, 33.5f, 14}, {2.2f, 2.0f, 2.2f}), {0.9f, 0.9f, 0.88f, 1});
    // Boxes 2 long at a spacing of 2 join end to end, from x = 9.5 to 37.5.
    for (int i = 0; i < 14; ++i) {
        add(Primitive::Box, Part({10.5f + i * 2.0f, 34.5f, 14}, {2.0f, 0.9f, 1.2f}), yellow);
    }
    for (int i = 0; i < 5; ++i) {
        add(Primitive::Box, Part({5.5f - i * 2.0f, 34.5f, 14}, {2.0f, 0.9f, 1.4f}), yellow);
    }
    add(Primitive::Box, Part({-3, 33.0f, 14}, {2.5f, 2.5f, 2.0f}), {0.5f, 0.5f, 0.52f, 1});
    // The trolley and the hook below it share x = 24, z = 14 with the rope drawn in DrawFrame.
    // Moving them means moving the rope's end points too.
    add(Primitive::Box, Part({24, 33.8f, 14}, {1.0f, 0.5f, 1.4f}), {0.3f, 0.3f, 0.32f, 1});
    add(Primitive::Box, Part({24, 8.0f, 14}, {0.8f, 0.5f, 0.8f}), {0.85f, 0.2f, 0.1f, 1});
    add(Primitive::Box, Part({24, 6.2f, 14}, {2.4f, 1.2f, 2.4f}), {0.55f, 0.4f, 0.25f, 1});
    // Building in progress: columns and floor slabs.
    const glm::vec4 concrete{0.72f, 0.72f, 0.7f, 1};
    // A storey is 3.5 high: columns fill the first 3.2 and the slab the last 0.3, so the next
    // storey's columns start exactly on the slab.
    for (int floor = 0; floor < 3; ++floor) {
        const float base = floor * 3.5f;
        add(Primitive::Box, Part({-14, base + 3.35f, 20}, {16, 0.3f, 10}), concrete);
        for (int cx = 0; cx < 5; ++cx) {
            for (int cz = 0; cz < 3; ++cz) {
                add(Primitive::Box,
                    Part({-21.5f + cx * 3.75f, base + 1.6f, 15.5f + cz * 4.5f}, {0.4f, 3.2f, 0.4f}),
                    concrete);
            }
        }
    }
    // Trucks: cab, bed, six wheels each.
    const glm::vec4 paints[] = {{0.8f, 0.15f, 0.1f, 1},
                                {0.15f, 0.35f, 0.75f, 1},
                                {0.2f, 0.55f, 0.25f, 1},
                                {0.9f, 0.5f, 0.1f, 1}};
    // Trucks are 11 apart and alternate between two lanes: t = 2 stands at x = 2, z = -7.5, and t
    // = 3 at x = 13, z = -4.5.
    for (int t = 0; t < 4; ++t) {
        const glm::vec3 o(-20.0f + t * 11.0f, 0, -6.0f + (t % 2 == 0 ? -1.5f : 1.5f));
        add(Primitive::Box, Part(o + glm::vec3(2.6f, 1.6f, 0), {1.8f, 1.8f, 2.4f}), paints[t]);
        add(Primitive::Box, Part(o + glm::vec3(-1.0f, 1.5f, 0), {5.0f, 1.2f, 2.5f}),
            {0.45f, 0.45f, 0.47f, 1});
        // The 90 degree yaw comes after the scale, so the wedge's 2.3 length ends up across the
        // truck, close to the cab's 2.4 width.
        add(Primitive::Wedge, Part(o + glm::vec3(3.6f, 2.1f, 0), {2.3f, 0.8f, 0.4f}, 90.0f),
            paints[t]);
        // w / 2 chooses the axle and w % 2 the side: w = 3 is the middle axle at x = -0.5, on the
        // z = 1.25 side.
        for (int w = 0; w < 6; ++w) {
            const float x = (w / 2 == 0 ? 2.6f : (w / 2 == 1 ? -0.5f : -2.2f));
            const float z = (w % 2 == 0 ? -1.25f : 1.25f);
            // Part() can only yaw, so the wheel's matrix is built by hand. The cylinder stands
            // along y; turning it about x lays its axis across the truck, and the y scale of 0.45
            // becomes the tyre's width.
            glm::mat4 m = glm::translate(glm::mat4(1.0f), o + glm::vec3(x, 0.5f, z));
            m = glm::rotate(m, glm::radians(90.0f), glm::vec3(1, 0, 0));
            add(Primitive::Cylinder, glm::scale(m, glm::vec3(1.0f, 0.45f, 1.0f)),
                {0.1f, 0.1f, 0.1f, 1});
        }
    }
    // Loads, pallets, cones, pipes.
    for (int i = 0; i < 24; ++i) {
        // A grid of six columns and four rows: i = 13 is column 1, row 2, at x = 8.2, z = 6.
        const float x = 6.0f + (i % 6) * 2.2f, z = 2.0f + (i / 6) * 2.0f;
        add(Primitive::Box, Part({x, 0.1f, z}, {1.2f, 0.2f, 1.0f}), {0.6f, 0.45f, 0.28f, 1});
        add(Primitive::Box, Part({x, 0.7f, z}, {1.0f, 1.0f, 0.9f}), {0.7f, 0.55f, 0.35f, 1});
    }
    for (int i = 0; i < 30; ++i) {
        add(Primitive::Cylinder, Part({-30.0f + i * 2.0f, 0.4f, -10.5f}, {0.35f, 0.8f, 0.35f}),
            {1.0f, 0.45f, 0.05f, 1});
    }
    for (int i = 0; i < 8; ++i) {
        // Pipes are turned about z to lie along x, 6 long. Their heights cycle through 0.4, 1.2
        // and 2.0 as z advances by 1.
        glm::mat4 m =
            glm::translate(glm::mat4(1.0f), glm::vec3(-4.0f, 0.4f + (i % 3) * 0.8f, 4.0f + i));
        m = glm::rotate(m, glm::radians(90.0f), glm::vec3(0, 0, 1));
        add(Primitive::Cylinder, glm::scale(m, glm::vec3(0.8f, 6.0f, 0.8f)),
            {0.55f, 0.6f, 0.65f, 1});
    }
    for (int i = 0; i < 6; ++i) {
        add(Primitive::Sphere, Part({-8.0f - i * 1.5f, 0.5f, 2.0f}, {1, 1, 1}),
            {0.4f, 0.4f, 0.42f, 1});
        add(Primitive::Capsule, Part({-8.0f - i * 1.5f, 0.5f, 5.0f}, {0.5f, 0.5f, 0.5f}),
            {0.3f, 0.5f, 0.8f, 1});
    }
    // The delivery zone, drawn translucent.
    s.parts.push_back(MeshDraw{.primitive = Primitive::Box,
                               .model = Part({24, 0.6f, 6}, {5, 1.2f, 5}),
                               .color = {0.1f, 0.9f, 0.2f, 0.35f},
                               .castsShadow = false,
                               .unlit = true});
    // Dust sits on an ellipse around (-14, -6), 3 wide in x and 1 in z. Height repeats every 7
    // particles and the second value every 4, so the pairs repeat only after 28.
    for (int i = 0; i < 60; ++i) {
        const float a = static_cast<float>(i) * 0.7f;
        s.dust.push_back({{-14.0f + std::sin(a) * 3.0f, 0.3f + (i % 7) * 0.15f, -6 + std::cos(a)},
                          0.5f + (i % 4) * 0.2f,
                          {0.75f, 0.68f, 0.55f, 0.35f}});
    }
    return s;
}

// The play screen: pedals, joystick pads, top bar, timer, mission panel.
void DrawUi(Renderer& r, const UiScaler& ui) {
    // Layout below is in canvas units; this converts each rectangle to screen pixels.
    auto rect = [&](float x, float y, float w, float h, glm::vec4 c) {
        r.DrawRect(ui.ToScreen(Rect{x, y, w, h}), c);
    };
    // Right and bottom items are measured back from the canvas size, so they keep to their edges
    // if the canvas changes shape.
    const glm::vec2 canvas = ui.canvasSize();
    rect(0, 0, canvas.x, 90, {0, 0, 0, 0.45f});
    for (int i = 0; i < 4; ++i) rect(20 + i * 100.0f, 10, 80, 70, {1, 1, 1, 0.85f});
    rect(canvas.x - 420, 10, 400, 70, {0.1f, 0.1f, 0.12f, 0.8f});
    // Two rows of six pads: i = 8 is column 2, row 1, at x = 360 and 180 above the bottom. The
    // smaller square follows its pad so that it lies on top.
    for (int i = 0; i < 12; ++i) {
        const float x = 60 + (i % 6) * 150.0f, y = canvas.y - 330 + (i / 6) * 150.0f;
        rect(x, y, 120, 120, {0.95f, 0.95f, 0.95f, 0.55f});
        rect(x + 30, y + 30, 60, 60, {0.1f, 0.1f, 0.1f, 0.6f});
    }
    for (int i = 0; i < 8; ++i) {
        const float x = canvas.x - 700 + (i % 4) * 165.0f, y = canvas.y - 330 + (i / 4) * 165.0f;
        rect(x, y, 140, 140, {0.2f, 0.6f, 0.95f, 0.6f});
        rect(x + 20, y + 20, 100, 100, {1, 1, 1, 0.25f});
    }
    for (int i = 0; i < 7; ++i) rect(700 + i * 60.0f, 120, 50, 16, {0.2f, 0.9f, 0.3f, 0.9f});
    rect(660, 104, 480, 48, {0, 0, 0, 0.3f});
    // Text height has to be scaled like the rectangles, or it would not fit them at other window
    // sizes.
    const float px = ui.ToScreenLength(40);
    r.DrawText("Level 3", ui.ToScreen(Rect{40, 10, 400, 70}), px, {1, 1, 1, 1},
               TextAlign::MiddleLeft);
    r.DrawText("03:17", ui.ToScreen(Rect{canvas.x - 420, 10, 400, 70}), px, {1, 0.9f, 0.3f, 1},
               TextAlign::MiddleCenter);
    r.DrawText(
        "Lift the steel beams into the green zone next to the truck before the timer "
        "runs out.",
        ui.ToScreen(Rect{660, 160, 600, 200}), ui.ToScreenLength(30), {1, 1, 1, 1},
        TextAlign::UpperCenter);
    const char* labels[] = {"UP", "DOWN", "LEFT", "RIGHT", "HOOK", "SLEW", "TROLLEY", "GAS"};
    // Repeats the position formula of the eight blue buttons above; change both together or the
    // labels drift off their buttons.
    for (int i = 0; i < 8; ++i) {
        const float x = canvas.x - 700 + (i % 4) * 165.0f, y = canvas.y - 330 + (i / 4) * 165.0f;
        r.DrawText(labels[i], ui.ToScreen(Rect{x, y, 140, 140}), ui.ToScreenLength(24),
                   {1, 1, 1, 1}, TextAlign::MiddleCenter);
    }
}

// Draws one whole frame between BeginFrame and EndFrame. Only the eye depends on t, swaying up to
// 0.5 sideways, so the submitted parts, dust and UI are the same each time and the frames stay
// comparable.
void DrawFrame(Renderer& r, const Site& site, float t) {
    const glm::vec3 eye(-22.0f + std::sin(t) * 0.5f, 16.0f, -34.0f);
    const glm::vec3 target(4, 6, 10);
    const glm::mat4 view = glm::lookAt(eye, target, glm::vec3(0, 1, 0));
    const glm::mat4 proj =
        glm::perspective(glm::radians(55.0f), static_cast<float>(kWidth) / kHeight, 0.3f, 800.0f);
    r.BeginFrame(kWidth, kHeight);
    r.SetCamera(view, proj, eye);
    r.SetLight(glm::normalize(glm::vec3(-0.45f, -1.0f, 0.35f)), {1.0f, 0.95f, 0.85f},
               {0.36f, 0.4f, 0.46f});
    r.SetFog({0.8f, 0.86f, 0.92f}, 80.0f, 450.0f);
    r.SetSkyColor({0.32f, 0.55f, 0.86f});
    r.SetShadowDistance(80.0f);
    for (const MeshDraw& d : site.parts) r.DrawMesh(d);
    // The rope, from the trolley down to just inside the top of the hook block.
    r.DrawLine({24, 34, 14}, {24, 8.2f, 14}, {0.15f, 0.15f, 0.15f, 1}, 3.0f);
    r.DrawParticles(site.dust);
    DrawUi(r, UiScaler({kWidth, kHeight}));
    r.EndFrame();
}

// One window serves all the configurations. The initialiser runs on the first call alone, so only
// that call can write to error; later calls return the same pointer. Being static, the window
// outlives the renderers made for it.
std::unique_ptr<Window>& SharedWindow(std::string& error) {
    static std::unique_ptr<Window> window = [&] {
        WindowConfig config;
        config.width = kWidth;
        config.height = kHeight;
        config.offscreen = true;
        config.vsync = false;
        return Window::Create(config, &error);
    }();
    return window;
}

// Each configuration gets a new renderer, since sample count and shadow size are given at
// creation. It is a local, so it is gone before the next run starts.
void BM_SiteFrame(benchmark::State& state) {
    std::string error;
    auto& window = SharedWindow(error);
    if (!window) {
        state.SkipWithError(("no GL context: " + error).c_str());
        return;
    }
    RendererConfig config;
    // range(0) and range(1) follow the order of the Args pairs below: {4, 2048} means 4 samples
    // and a 2048 shadow map.
    config.msaaSamples = static_cast<int>(state.range(0));
    config.shadowMapSize = static_cast<int>(state.range(1));
    auto renderer = Renderer::Create(config, &error);
    if (!renderer) {
        state.SkipWithError(error.c_str());
        return;
    }
    const Site site = BuildSite(*renderer);
    DrawFrame(*renderer, site, 0.0f);  // warm-up: glyph baking, framebuffer allocation
    glFinish();
    float t = 0;
    for (auto _ : state) {
        DrawFrame(*renderer, site, t);
        window->SwapBuffers();
        glFinish();  // count the GPU's work, not just the submission
        // Advances by a fixed amount, not by measured time, so a slow machine follows the same
        // camera path as a fast one.
        t += 0.016f;
    }
    // Read once after the loop; these are not averages over the iterations.
    const FrameStats& s = renderer->stats();
    state.counters["meshes"] = s.meshes;
    state.counters["uiQuads"] = s.uiQuads;
    state.counters["drawCalls"] = s.drawCalls;
    // A rate counter is divided by the elapsed time, which is wall time here: 240 iterations in 2
    // s show as 120.
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // Done after the loop, so saving the picture does not count in the frame time.
    if (const char* shot = std::getenv("CW_RENDER_BENCH_SHOT")) {
        renderer->SavePng(shot);
    }
    state.SetLabel(window->glVersion());
}
// Args: MSAA samples, shadow map size.
BENCHMARK(BM_SiteFrame)
    ->ArgNames({"msaa", "shadow"})
    ->Args({4, 2048})
    ->Args({0, 2048})
    ->Args({0, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

// The bench suite's entry point (the target links benchmark::benchmark, not benchmark_main).
BENCHMARK_MAIN();
