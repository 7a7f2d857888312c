#pragma once

#include "app/options.h"

namespace cw::app {

// Runs the game in a window (an offscreen one when only a screenshot is wanted and there is no
// display). Returns the exit code. In a browser page it starts the page's frame loop and returns
// at once; the page keeps the game running.
int RunWindowed(const Options& options);

}  // namespace cw::app
