#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/game_session.h"
#include "app/options.h"
#include "app/replay_bar.h"
#include "platform/graphics/scene_renderer.h"
#include "platform/render/input_event.h"
#include "platform/render/renderer.h"
#include "platform/render/resolution_governor.h"
#include "platform/render/window.h"

namespace cw::app {

// One run of the game in a window: the session, the window, its renderer and the sound device,
// stepped one frame at a time by whichever loop owns the thread (a plain loop on the desktop,
// the browser's frame callback in a page).
class WindowedGame {
public:
    // Reads the data, opens the window, the renderer and (for a visible window) the sound device
    // and loads the first scene. On failure prints the reason and returns null with the exit code
    // in `exitCode`. Throws what GameSession throws.
    static std::unique_ptr<WindowedGame> Open(const Options& options, int& exitCode);
    ~WindowedGame();

    // Events, one step of the world, drawing and the swap. False once the run should end (the
    // window closed, the game quit or a set time ran out).
    bool Step();
    // Writes the screenshot and dump asked for; returns the run's exit code.
    int Finish();

    World& world() { return session_.world(); }
    GameSession& session() { return session_; }
    // Text handed to the page's script, kept until the next hand-over (the script copies it).
    std::string pageText;
    long frames() const { return frames_; }  // steps taken so far

private:
    explicit WindowedGame(const Options& options);

    Options options_;
    GameSession session_;
    World::Scope inSession_;  // the sound device is the session's
    std::unique_ptr<render::Window> window_;
    std::unique_ptr<render::Renderer> renderer_;
    std::unique_ptr<SceneRenderer> sceneRenderer_;
    bool fixedClock_ = false;
    // The 3D view's resolution follows the frame times (runs on the real clock only).
    render::ResolutionGovernor governor_;
    bool governed_ = false;
    bool fullscreen_ = false;
    std::chrono::steady_clock::time_point last_;
    std::chrono::steady_clock::time_point begin_;  // a --realtime run keeps pace from here
    long frames_ = 0;
    std::vector<render::InputEvent> events_;
    // Over a replay on screen (--replay, or a kept run watched): the player's only controls.
    std::unique_ptr<ReplayBar> replayBar_;
};

// Renderer settings suited to the window's GL implementation.
render::RendererConfig RendererConfigFor(const render::Window& window);

}  // namespace cw::app
