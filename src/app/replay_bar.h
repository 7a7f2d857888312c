#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/context.h"
#include "platform/core/world.h"
#include "platform/render/input_event.h"
#include "platform/scene/scene_library.h"

namespace cw::app {

// The bar a window shows over a replay (data/prefabs/ReplayControls.json): pause and play, and
// leave. It lives in a world and context of its own, so the player's presses reach only it and
// never the replayed game, whose input is the recording's. Space pauses and plays, Escape leaves.
class ReplayBar {
public:
    // Throws SceneError when the bar's template cannot be read.
    explicit ReplayBar(const std::string& dataDir);

    // The window's events of a frame; false when they ask to close the window.
    bool Route(const std::vector<render::InputEvent>& events);
    void Step(double seconds) { world_->Step(seconds); }
    bool paused() const { return paused_; }
    bool leaving() const { return leaving_; }
    World& world() { return *world_; }

private:
    void SetPaused(bool paused);

    Context context_;  // first: outlives the world
    SceneLibrary library_;
    std::unique_ptr<World> world_;
    GameObject* pause_ = nullptr;
    GameObject* play_ = nullptr;
    bool paused_ = false;
    bool leaving_ = false;
};

}  // namespace cw::app
