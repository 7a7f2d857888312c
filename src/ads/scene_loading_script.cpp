#include "ads/scene_loading_script.h"

#include "ads/ad_controller.h"
#include "platform/core/world.h"
#include "platform/services/data_packages.h"

CW_REFLECT(SceneLoadingScript, "SceneLoadingScript") {
    r.op("LoadScene", &SceneLoadingScript::LoadScene);
}

// A world torn down without callbacks must not leave this behind in the static list.
SceneLoadingScript::~SceneLoadingScript() { AdController::loadNextScene.Unsubscribe(this); }

void SceneLoadingScript::OnEnable() {
    AdController::loadNextScene.Subscribe(this, [this] { LoadScene(); });
}

void SceneLoadingScript::OnDisable() { AdController::loadNextScene.Unsubscribe(this); }

void SceneLoadingScript::LoadScene() {
    if (cw::DataPackageReady(kMenusPackage)) {
        cw::World& world = gameObject()->world();
        world.LoadSceneAsync(world.activeSceneBuildIndex() + 1);
        return;
    }
    // A browser page may still be fetching the menus' files: the next scene opens when they are in.
    if (waiting_) return;
    waiting_ = true;
    StartCoroutine(LoadWhenReady());
}

cw::Routine SceneLoadingScript::LoadWhenReady() {
    co_await cw::until([] { return cw::DataPackageReady(kMenusPackage); });
    waiting_ = false;
    cw::World& world = gameObject()->world();
    world.LoadSceneAsync(world.activeSceneBuildIndex() + 1);
}
