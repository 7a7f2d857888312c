#pragma once

#include "app/options.h"

namespace cw::app {

// Runs the game in a window (an offscreen one when there is no display, or for the screenshot of
// a --headless run). Returns the exit code. In a browser page it starts the page's frame loop and
// returns at once; the page keeps the game running.
int RunWindowed(const Options& options);

}  // namespace cw::app
