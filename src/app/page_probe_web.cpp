// What a browser test reads off the running game to know where to touch and what happened:
// the scene shown, the world's clock, what the controls feed the machines, where a control is on
// the page and whether it takes a press, and where an object stands and faces. Nothing here changes
// the game; the test still plays it through touches alone. The page's JavaScript gets the running
// game's address as Module.cwGame (see windowed_runner_web.cpp).
#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>

#include "ads/admob_ad_listener.h"
#include "app/windowed_game.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/input/axes.h"
#include "platform/input/input_bindings.h"
#include "platform/ui/button.h"
#include "platform/ui/graphics.h"
#include "platform/ui/key_hint.h"
#include "platform/ui/ui_system.h"

using cw::app::WindowedGame;

namespace {

// `vector` of the object at path into xyz[0..2]; 0 when there is no such object.
int WriteVector(WindowedGame* game, const char* path, float* xyz,
                cw::Vec3 (cw::Transform::*vector)() const) {
    cw::GameObject* object = game->world().FindPath(path);
    if (object == nullptr) return 0;
    const cw::Vec3 v = (object->transform()->*vector)();
    xyz[0] = v.x;
    xyz[1] = v.y;
    xyz[2] = v.z;
    return 1;
}

// A copy the page frees (Module._free) once it has read it.
char* PageCopy(const std::string& text) {
    char* out = static_cast<char*>(std::malloc(text.size() + 1));
    if (out != nullptr) std::memcpy(out, text.c_str(), text.size() + 1);
    return out;
}

// Whether something on the object takes touches (a button, a held control, a slider).
bool TakesTouches(const cw::GameObject& object) {
    for (const auto& c : object.components()) {
        if (!c->isBehaviour()) continue;
        auto* b = static_cast<const cw::Behaviour*>(c.get());
        if (b->handlesPointer() && b->isActiveAndEnabled()) return true;
    }
    return false;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* cwSceneName(WindowedGame* game) {
    return game->world().activeSceneName().c_str();
}

// The world's clock into out[0..1]: scaled seconds since it began, and frames stepped (which
// go on while the game is paused).
EMSCRIPTEN_KEEPALIVE void cwClock(WindowedGame* game, double* out) {
    const cw::Clock& clock = game->world().clock();
    out[0] = clock.time;
    out[1] = static_cast<double>(clock.frameCount);
}

// The value of a named input axis as the machines read it this frame (what held controls add
// up to); 0 for an axis nothing has written.
EMSCRIPTEN_KEEPALIVE float cwAxis(WindowedGame* game, const char* name) {
    return game->world().GetSystem<cw::Axes>().Get(name);
}

// The centre of a UI object in drawable pixels into xy[0..1]; 1 when a touch there would
// reach it (shown, uncovered, a control), 0 when it would not, -1 when there is no such object.
EMSCRIPTEN_KEEPALIVE int cwControlCentre(WindowedGame* game, const char* path, float* xy) {
    cw::World& world = game->world();
    cw::GameObject* object = world.FindPath(path);
    if (object == nullptr) return -1;
    auto& ui = world.GetSystem<cw::UiSystem>();
    const cw::Rect r = ui.ScreenRect(*object);
    xy[0] = r.x + r.width / 2;
    xy[1] = r.y + r.height / 2;
    return ui.Reachable(*object) ? 1 : 0;
}

// An object's world position into xyz[0..2]; 0 when there is no such object.
EMSCRIPTEN_KEEPALIVE int cwObjectPosition(WindowedGame* game, const char* path, float* xyz) {
    return WriteVector(game, path, xyz, &cw::Transform::position);
}

// The direction an object faces (its forward axis) in world space into xyz[0..2]; 0 when there
// is no such object.
EMSCRIPTEN_KEEPALIVE int cwObjectForward(WindowedGame* game, const char* path, float* xyz) {
    return WriteVector(game, path, xyz, &cw::Transform::forward);
}

// 1 when the button at path takes presses, 0 when it is locked (not interactable), -1 when
// there is no button there. A locked button may still be drawn and reached by a touch.
EMSCRIPTEN_KEEPALIVE int cwButtonInteractable(WindowedGame* game, const char* path) {
    cw::GameObject* object = game->world().FindPath(path);
    auto* button = object ? object->GetComponent<cw::Button>() : nullptr;
    if (button == nullptr) return -1;
    return button->interactable ? 1 : 0;
}

// Every control a touch would reach now (shown, uncovered, not faded out), as JSON
// [{"path": P, "x": X, "y": Y, "width": W, "height": H}, ...] in drawable pixels, origin top-left;
// the page frees the answer.
EMSCRIPTEN_KEEPALIVE char* cwVisibleControls(WindowedGame* game) {
    cw::World& world = game->world();
    auto& ui = world.GetSystem<cw::UiSystem>();
    nlohmann::json out = nlohmann::json::array();
    for (cw::GameObject* object : world.AllObjects(false)) {
        if (!TakesTouches(*object) || !ui.Reachable(*object) || ui.GroupAlpha(*object) <= 0)
            continue;
        const cw::Rect r = ui.ScreenRect(*object);
        out.push_back({{"path", object->path()},
                       {"x", r.x},
                       {"y", r.y},
                       {"width", r.width},
                       {"height", r.height}});
    }
    return PageCopy(out.dump());
}

// The key hints the screen shows, as JSON {"shown": B, "hints": [{"path": P, "text": T}, ...]}:
// whether the bindings show hints at all, and every active hint with text on it; the page frees
// the answer.
EMSCRIPTEN_KEEPALIVE char* cwKeyHints(WindowedGame* game) {
    cw::World& world = game->world();
    nlohmann::json hints = nlohmann::json::array();
    for (cw::KeyHint* hint : world.FindObjectsOfType<cw::KeyHint>()) {
        auto* text = hint->GetComponent<cw::Text>();
        if (hint->isActiveAndEnabled() && text && !text->text.empty())
            hints.push_back({{"path", hint->gameObject()->path()}, {"text", text->text}});
    }
    nlohmann::json out = {{"shown", world.GetSystem<cw::InputBindings>().showKeyHints()},
                          {"hints", hints}};
    return PageCopy(out.dump());
}

// The frames the game has stepped so far: a page held up by a request would stop counting.
EMSCRIPTEN_KEEPALIVE long cwFrameCount(WindowedGame* game) { return game->frames(); }

// Which ads the listener holds ready: 1 the banner, 2 the static interstitial; 0 when there is
// no listener.
EMSCRIPTEN_KEEPALIVE int cwAdsLoaded() {
    const AdmobAdListener* ads = AdmobAdListener::instance;
    if (ads == nullptr) return 0;
    return (ads->bannerView && ads->bannerView->IsLoaded() ? 1 : 0) |
           (ads->IsStaticAdAvailAble() ? 2 : 0);
}

}  // extern "C"
