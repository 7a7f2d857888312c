#include "shell/flow/splash_scene.h"

#include "platform/core/world.h"

CW_REFLECT(SplashScene, "SplashScene") {}

void SplashScene::Start() { StartCoroutine(ShowThenLoadMenu()); }

cw::Routine SplashScene::ShowThenLoadMenu() {
    co_await cw::wait(kShowSeconds);
    gameObject()->world().LoadScene("MainMenu");
}
