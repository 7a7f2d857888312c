#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/windowed_game.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"

namespace cw::bench {

// The 1280x720 offscreen window and renderer the frame benches draw into (CW_BENCH_SIZE=WxH
// draws another size, as the browser test does to set a phone's frame beside the desktop's);
// the renderer goes before its window's GL context.
struct OffscreenGl {
    std::unique_ptr<render::Window> window;
    std::unique_ptr<render::Renderer> renderer;
};

// Opens the window and renderer; without them the benchmark is skipped with the reason and
// false is returned.
inline bool OpenOffscreenGl(benchmark::State& state, OffscreenGl& gl) {
    render::WindowConfig config;
    config.width = 1280;
    config.height = 720;
    if (const char* size = std::getenv("CW_BENCH_SIZE")) {
        int w = 0, h = 0;
        char rest = 0;
        if (std::sscanf(size, "%dx%d%c", &w, &h, &rest) != 2 || w < 64 || h < 64 || w > 16384 ||
            h > 16384) {
            state.SkipWithError(
                ("CW_BENCH_SIZE: expected WxH, got '" + std::string(size) + "'").c_str());
            return false;
        }
        config.width = w;
        config.height = h;
    }
    config.offscreen = true;
    config.vsync = false;
    std::string error;
    gl.window = render::Window::Create(config, &error);
    if (!gl.window) {
        state.SkipWithError(("no GL context: " + error).c_str());
        return false;
    }
    render::RendererConfig rendererConfig = app::RendererConfigFor(*gl.window);
    rendererConfig.keepFrame = false;  // drawn as a player's window is, never read back
    gl.renderer = render::Renderer::Create(rendererConfig, &error);
    if (!gl.renderer) {
        state.SkipWithError(error.c_str());
        return false;
    }
    return true;
}

}  // namespace cw::bench
