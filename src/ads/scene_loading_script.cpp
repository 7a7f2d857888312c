#include "ads/scene_loading_script.h"

#include "ads/ad_controller.h"
#include "platform/core/world.h"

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
    cw::World& world = gameObject()->world();
    world.LoadSceneAsync(world.activeSceneBuildIndex() + 1);
}
