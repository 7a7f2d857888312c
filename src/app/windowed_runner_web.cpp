// The browser's form of the windowed run: a page may not loop inside main(), so the game is
// opened here and then stepped once per animation frame by the page until it ends.
#include <emscripten.h>

#include <iostream>

#include "app/windowed_game.h"
#include "app/windowed_runner.h"
#include "platform/input/input_bindings.h"

namespace cw::app {
namespace {

void StepInPage(void* arg) {
    auto* game = static_cast<WindowedGame*>(arg);
    try {
        if (game->Step()) return;
        game->Finish();
    } catch (const std::exception& e) {
        std::cerr << "cranework: " << e.what() << "\n";
    }
    emscripten_cancel_main_loop();
    // The page shows its own screen in place of the stopped canvas.
    EM_ASM(Module.cwGame = 0; if (Module.cwEnded) Module.cwEnded(););
    delete game;
}

}  // namespace

int RunWindowed(const Options& options) {
    try {
        int exitCode = 0;
        auto game = WindowedGame::Open(options, exitCode);
        if (!game) return exitCode;
        // A phone's page starts without key hints; its first key or pad press shows them.
        if (EM_ASM_INT(
                { return window.matchMedia && matchMedia('(pointer: coarse)').matches ? 1 : 0; }))
            game->world().GetSystem<InputBindings>().Used(InputKind::Touch);
        // Frame pacing is the browser's (0: at its display rate); the game lives on after main()
        // returns and is deleted when it ends.
        WindowedGame* running = game.release();
        EM_ASM({ Module.cwGame = $0; }, running);  // for page_probe_web.cpp's readers
        emscripten_set_main_loop_arg(&StepInPage, running, 0, false);
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "cranework: " << e.what() << "\n";
        return 2;
    }
}

}  // namespace cw::app
