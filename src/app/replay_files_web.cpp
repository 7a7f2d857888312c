// Replays as files in the browser: the page saves a level's kept best run as a download and
// opens a saved one to watch (web/pre.js: cwSaveReplay, cwOpenReplay). The page's script gets
// the running game's address as Module.cwGame (see windowed_runner_web.cpp).
#include <emscripten.h>

#include "app/windowed_game.h"

using cw::app::WindowedGame;

extern "C" {

// The kept run of `level` as text, valid until the next call; null when none is kept.
EMSCRIPTEN_KEEPALIVE const char* cwKeptRunText(WindowedGame* game, int level) {
    const std::optional<std::string> text = game->session().KeptRun(level);
    if (!text) return nullptr;
    game->pageText = *text;
    return game->pageText.c_str();
}

// Watches the recording `text` from the file `name` in place of the game from the next frame,
// as a kept run is watched; one that cannot be played is refused with one log line.
EMSCRIPTEN_KEEPALIVE void cwWatchRecording(WindowedGame* game, const char* text, const char* name) {
    game->session().WatchRecording(text, std::string("the opened file ") + name);
}

}  // extern "C"
