#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/input_timeline.h"
#include "app/options.h"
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

    Context& context() { return *context_; }
    World& world() { return *world_; }
    // Loads the first scene; throws SceneError.
    void Start();
    // One frame: scripted input due by now, then the world's step.
    void Frame(double seconds);
    bool ShouldStop() const;
    // Writes the dump file if one was asked for and returns the run's exit code: 1 when the dump
    // cannot be written or, with --autoplay, when the pilot did not win; 0 otherwise.
    int Finish();

private:
    Options options_;
    std::unique_ptr<Context> context_;  // first: outlives the world and everything else
    std::unique_ptr<SceneLibrary> library_;
    std::unique_ptr<World> world_;
    std::optional<InputTimeline> input_;
    std::unique_ptr<autoplay::AutoplayDriver> autoplay_;
    std::optional<double> decidedAt_;  // unscaled time the pilot's level was won or lost
};

std::string ResolveDataDir(const std::string& requested);

}  // namespace cw::app
