#include "shell/flow/loading_scene.h"

#include "ads/ads_manager.h"
#include "platform/core/world.h"
#include "shell/preferences.h"

CW_REFLECT(LoadingScene, "LoadingScene") {}

void LoadingScene::OnEnable() {
    // Reached without the main menu (a direct start), there is no ads manager to ask.
    if (AdsManager::instance) AdsManager::instance->RequestBanner();
}

void LoadingScene::Start() {
    Preferences::Instance();
    StartCoroutine(WaitThenLoadPlay());
}

cw::Routine LoadingScene::WaitThenLoadPlay() {
    co_await cw::wait(kWaitSeconds);
    gameObject()->world().LoadScene("GamePlay");
}
