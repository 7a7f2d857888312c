#pragma once

#include "app/options.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"

namespace cw::app {

// Runs the game in a window (an offscreen one when only a screenshot is wanted and there is no
// display). Returns the exit code.
int RunWindowed(const Options& options);

// Renderer settings suited to the window's GL implementation.
render::RendererConfig RendererConfigFor(const render::Window& window);

}  // namespace cw::app
