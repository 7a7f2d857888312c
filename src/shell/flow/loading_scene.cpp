#include "shell/flow/loading_scene.h"

#include <algorithm>

#include "ads/ads_manager.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/services/data_packages.h"
#include "platform/ui/graphics.h"
#include "shell/preferences.h"

CW_REFLECT(LoadingScene, "LoadingScene") {
    r.field("progressBar", &LoadingScene::progressBar).field("waited", &LoadingScene::waited);
}

void LoadingScene::OnEnable() {
    // Reached without the main menu (a direct start), there is no ads manager to ask.
    if (AdsManager::instance) AdsManager::instance->RequestBanner();
}

void LoadingScene::Start() {
    Preferences::Instance();
    if (progressBar) progressBar->fillAmount = 0;
    StartCoroutine(WaitThenLoadPlay());
}

void LoadingScene::Update() {
    // The wait counts scaled time, so the bar does too.
    waited += cw::Time::deltaTime();
    if (progressBar)
        progressBar->fillAmount = static_cast<float>(std::min(1.0, waited / kWaitSeconds));
}

cw::Routine LoadingScene::WaitThenLoadPlay() {
    co_await cw::wait(kWaitSeconds);
    // In a browser page the play scene's models may still be on their way.
    co_await cw::until([] { return cw::DataPackageReady(kPlayPackage); });
    gameObject()->world().LoadScene("GamePlay");
}
