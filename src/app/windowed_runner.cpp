#include "app/windowed_runner.h"

#include <iostream>

#include "app/windowed_game.h"

namespace cw::app {

int RunWindowed(const Options& options) {
    try {
        int exitCode = 0;
        auto game = WindowedGame::Open(options, exitCode);
        if (!game) return exitCode;
        while (game->Step()) {
        }
        return game->Finish();
    } catch (const std::exception& e) {
        std::cerr << "cranework: " << e.what() << "\n";
        return 2;
    }
}

}  // namespace cw::app
