#pragma once

#include "app/options.h"

namespace cw::app {

// Runs the game in a window (an offscreen one when only a screenshot is wanted and there is no
// display). Returns the exit code.
int RunWindowed(const Options& options);

}  // namespace cw::app
