#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/input_timeline.h"
#include "app/options.h"
#include "app/run_capture.h"
#include "autoplay/autoplay_driver.h"
#include "platform/core/world.h"
#include "platform/scene/scene_library.h"

namespace cw::app {

// Everything one run of the game needs, windowed or not: the context that owns log sinks,
// saved store, settings and the other services, the world and its scenes, the scripted input.
class GameSession {
public:
    // Reads every data file a run needs before anything else starts (no window, no sound
    // device), so a broken file is the first and only thing the user is told. Throws
    // std::runtime_error (bad settings, key bindings, input script or data folder) with a
    // message for the user.
    explicit GameSession(const Options& options);
    ~GameSession();

    // Writes the frame last drawn to a PNG file; false with the reason in `error`.
    using ScreenshotTaker = std::function<bool(const std::string& file, std::string* error)>;
    // A window run lets the input timeline's screenshots read its frames; set before Start().
    void SetScreenshotTaker(ScreenshotTaker taker) { screenshotTaker_ = std::move(taker); }
    bool WantsScreenshots() const;

    Context& context() { return *context_; }
    World& world() { return *world_; }
    // Loads the first scene; throws SceneError, or std::runtime_error when the input timeline
    // asks for window shots and there is no window to take them from.
    void Start();
    // Routes the window's events of the frame to come, as a player's hands reach the game, and
    // records them when the run is recorded. A replay takes no input but its own: the events
    // only say whether the player closed the window. False when they ask to close it.
    bool RouteWindowEvents(const std::vector<render::InputEvent>& events);
    // One frame: the snapshots and scripted input due by now, then the world's step. A replay
    // steps each frame by its recorded step instead of `seconds`.
    void Frame(double seconds);
    // Playing a recording (--replay, or a kept run being watched): then its frames and inputs
    // drive the run.
    bool replaying() const { return playback_.has_value(); }
    // The kept run the player is watching in place of the game (from the level-complete panel
    // or the level list), or null. It plays while the game's own world waits; it ends when its
    // frames run out or the player leaves.
    GameSession* watching() { return watching_.get(); }
    void PauseWatching(bool paused) { watchPaused_ = paused; }
    bool watchingPaused() const { return watchPaused_; }
    void LeaveWatching();
    // Watches a recording from elsewhere (a file the player opened in the browser) as a kept
    // run is watched, from the next frame; `what` names it in the log line of a refusal.
    void WatchRecording(std::string text, std::string what);
    // The text of the run kept for `level`, or nullopt.
    std::optional<std::string> KeptRun(int level);
    bool ShouldStop() const;
    // Writes the dump file if one was asked for and returns the run's exit code: 1 when a dump
    // or shot cannot be written, when the run ended before a snapshot its timeline asked for,
    // or, with --autoplay, when the pilot did not win; 0 otherwise.
    int Finish();

private:
    GameSession(const Options& options, std::optional<RunRecording> replay, bool watched);
    struct WatchRequest {
        int level = 0;
        std::optional<std::string> text;  // none: the run kept for `level`
        std::string what;
    };
    void StartWatching(const WatchRequest& request);
    void TakeSnapshot(const InputEvent& e);
    void CloseCapturedFrame(double seconds);
    void InstallKeptRuns();
    void KeepLevelRun(int level);

    Options options_;
    std::unique_ptr<Context> context_;  // first: outlives the world and everything else
    std::unique_ptr<SceneLibrary> library_;
    std::unique_ptr<World> world_;
    std::optional<InputTimeline> input_;
    std::unique_ptr<autoplay::AutoplayDriver> autoplay_;
    std::optional<double> decidedAt_;  // unscaled time the pilot's level was won or lost
    std::optional<RunPlayback> playback_;
    std::unique_ptr<RunCapture> capture_;       // --record
    std::unique_ptr<RunCapture> levelCapture_;  // the level in play, from its scene's start
    std::optional<int> keepRequest_;            // keep the level's run once this frame ends
    std::optional<WatchRequest> watchRequest_;
    bool watched_ = false;  // this session is a kept run watched inside the game
    std::unique_ptr<GameSession> watching_;
    bool watchPaused_ = false;
    long watchedFrames_ = 0;
    double watchedSeconds_ = 0;
    bool captureFullTold_ = false;
    bool capturingUi_ = false;  // presses made now come from outside the world's step
    ScreenshotTaker screenshotTaker_;
    bool snapshotFailed_ = false;
};

std::string ResolveDataDir(const std::string& requested);
// The folder of compiled catalogs for a data folder: its locale/ when it has one (an installed
// game, the browser's files), else the build's own.
std::string ResolveCatalogDir(const std::string& dataDir);

}  // namespace cw::app
