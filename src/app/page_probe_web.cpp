// What a browser test reads off the running game to know where to touch and what happened:
// the scene shown, where a control is on the page, and where an object stands. Nothing here
// changes the game; the test still plays it through touches alone. The page's JavaScript gets
// the running game's address as Module.cwGame (see windowed_runner_web.cpp).
#include <emscripten.h>

#include "ads/admob_ad_listener.h"
#include "app/windowed_game.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/ui_system.h"

using cw::app::WindowedGame;

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* cwSceneName(WindowedGame* game) {
    return game->world().activeSceneName().c_str();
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
    cw::GameObject* object = game->world().FindPath(path);
    if (object == nullptr) return 0;
    const cw::Vec3 p = object->transform()->position();
    xyz[0] = p.x;
    xyz[1] = p.y;
    xyz[2] = p.z;
    return 1;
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
