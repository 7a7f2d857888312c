#include "shell/flow/privacy_policy_controller.h"

#include "platform/core/world.h"
#include "platform/services/application.h"
#include "platform/services/kv_store.h"
#include "platform/services/open_url.h"
#include "platform/settings/settings.h"

CW_REFLECT(PrivacyPolicyController, "PrivacyPolicyController") {
    r.op("OnClickContinueButton", &PrivacyPolicyController::OnClickContinueButton)
        .op("OnClickQuitButton", &PrivacyPolicyController::OnClickQuitButton)
        .op("OnClickPrivayButton", &PrivacyPolicyController::OnClickPrivayButton);
}

std::string PrivacyPolicyController::PrivacyPolicyLink() {
    return cw::Settings::Current().Get(kPolicyLinkSetting);
}

void PrivacyPolicyController::Start() {
    if (cw::KvStore::Current().GetInt(kPolicyAgreedKey, 0) != 1) return;
    gameObject()->SetActive(false);
    LoadNextScene();
}

void PrivacyPolicyController::OnClickContinueButton() {
    // Flushed at once: a game killed before the next progress save would ask again.
    cw::KvStore& store = cw::KvStore::Current();
    store.SetInt(kPolicyAgreedKey, 1);
    store.Flush();
    gameObject()->SetActive(false);
    // Last: outside a frame the load replaces this object at once.
    LoadNextScene();
}

void PrivacyPolicyController::OnClickQuitButton() { cw::Application::Quit(); }

void PrivacyPolicyController::OnClickPrivayButton() { cw::OpenUrl(PrivacyPolicyLink()); }

void PrivacyPolicyController::LoadNextScene() {
    cw::World& world = gameObject()->world();
    world.LoadScene(world.activeSceneBuildIndex() + 1);
}
