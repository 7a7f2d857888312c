#pragma once

#include <memory>

#include "app/options.h"

namespace cw::app {

// Entry point of the cranework executable; returns the process exit code.
int Main(int argc, char** argv);

// Runs the game loop without a window for the frames or seconds the options give (forever when
// they give neither, until the game quits). Returns the exit code.
int RunHeadless(const Options& options);

}  // namespace cw::app
