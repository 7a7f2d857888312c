/*
 * Builds the pause, play and leave controls in a world of their own and turns a frame's window
 * events into two flags, paused and leaving, for the owner to poll. A press on a button and its
 * key end in the same state: both pausing routes go through SetPaused, and both leaving routes set
 * leaving_. The constructor must find all three buttons before events are routed, because
 * SetPaused uses the two objects it keeps.
 */
#include "app/replay_bar.h"

#include "app/window_input.h"
#include "platform/core/reflect.h"
#include "platform/ui/button.h"

namespace cw::app {

namespace {
constexpr const char* kTemplate = "ReplayControls";
}

ReplayBar::ReplayBar(const std::string& dataDir)
    : library_(dataDir), world_(std::make_unique<World>(context_)) {
    World::Scope inBar(*world_);
    world_->SetSceneSource(&library_);
    world_->Instantiate(PrefabRef{kTemplate, library_.Prefab(kTemplate)}, Vec3(0.0f),
                        Quat(1.0f, 0.0f, 0.0f, 0.0f));
    const auto button = [this](const std::string& name) {
        GameObject* o = world_->FindPath(std::string(kTemplate) + "/Bar/" + name);
        Button* b = o ? o->GetComponent<Button>() : nullptr;
        if (!b) throw SceneError(library_.PrefabFile(kTemplate) + ": no button Bar/" + name);
        return b;
    };
    button("btnPause")->onClick.AddListener([this] { SetPaused(true); });
    button("btnPlay")->onClick.AddListener([this] { SetPaused(false); });
    button("btnLeave")->onClick.AddListener([this] { leaving_ = true; });
    pause_ = button("btnPause")->gameObject();
    play_ = button("btnPlay")->gameObject();
}

bool ReplayBar::Route(const std::vector<render::InputEvent>& events) {
    World::Scope inBar(*world_);
    std::vector<render::InputEvent> pointers;
    for (const render::InputEvent& e : events) {
        using T = render::InputEventType;
        // Returns at once: pointer events gathered earlier in the batch are dropped, while keys
        // seen before this have already taken effect.
        if (e.type == T::Quit) return false;
        if (e.type == T::KeyDown && !e.repeat && e.key == "Space") SetPaused(!paused_);
        if (e.type == T::KeyDown && !e.repeat && e.key == "Escape") leaving_ = true;
        if (e.type == T::PointerDown || e.type == T::PointerMove || e.type == T::PointerUp)
            pointers.push_back(e);
    }
    RouteWindowEvents(*world_, pointers);
    return true;
}

void ReplayBar::SetPaused(bool paused) {
    paused_ = paused;
    pause_->SetActive(!paused);
    play_->SetActive(paused);
}

}  // namespace cw::app
