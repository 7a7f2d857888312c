#include "shell/menus/level_selection.h"

#include "ads/ads_manager.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/services/application.h"
#include "platform/ui/graphics.h"
#include "shell/menus/main_menu_ui.h"
#include "shell/preferences.h"

CW_REFLECT(LevelSelection, "LevelSelection") {
    r.field("mainMenu", &LevelSelection::mainMenu)
        .field("levelSelection", &LevelSelection::levelSelection)
        .field("promoIcon", &LevelSelection::promoIcon)
        .field("viewingAd", &LevelSelection::viewingAd)
        .field("levels", &LevelSelection::levels)
        .field("lockSprite", &LevelSelection::lockSprite)
        .field("multipleLocks", &LevelSelection::multipleLocks)
        .field("multipleLockSprite", &LevelSelection::multipleLockSprite);
    r.op("ShowAd", &LevelSelection::ShowAd)
        .op("btnSelectLevel", &LevelSelection::btnSelectLevel)
        .op("btn_back", &LevelSelection::btn_back);
}

void LevelSelection::OnEnable() {
    AdsManager* ads = AdsManager::instance;
    if (!ads) return;
    ads->RequestBanner();
    if (ads->isMenuAdReadyToShow()) {
        if (viewingAd) viewingAd->SetActive(true);
        Invoke("ShowAd", kAdCoverSeconds);
    }
}

void LevelSelection::Start() {
    cw::Time::setTimeScale(1);
    LayOutLevels();
    if (promoIcon) promoIcon->SetActive(true);
}

void LevelSelection::ShowAd() {
    if (AdsManager::instance) AdsManager::instance->showChartBoostInterstial();
    if (viewingAd) viewingAd->SetActive(false);
}

void LevelSelection::btnSelectLevel(int levelNum) {
    PlayClick();
    cw::Application::SetBusy(true);
    // Stored (and flushed) before the scene changes, so a restart now still knows the pick.
    Preferences::Instance().SetLevel(levelNum);
    gameObject()->world().LoadScene("LoadingScene");
}

void LevelSelection::btn_back() {
    PlayClick();
    if (mainMenu) mainMenu->SetActive(true);
    if (levelSelection) levelSelection->SetActive(false);
}

void LevelSelection::LayOutLevels() {
    const int unlocked = Preferences::Instance().LevelUnlock();
    for (size_t i = 0; i < levels.size(); ++i) {
        cw::Button* button = levels[i];
        if (!button) continue;
        const int level = static_cast<int>(i) + 1;
        cw::Transform* lockT = button->transform()->Find("lock");
        cw::GameObject* lock = lockT ? lockT->gameObject() : nullptr;
        if (level > unlocked) {
            button->interactable = false;
            // The lock keeps the visibility the scene gives it; only its picture is set.
            if (cw::Image* image = lock ? lock->GetComponent<cw::Image>() : nullptr)
                image->sprite = LockPicture(i);
        } else {
            button->interactable = true;
            if (lock) lock->SetActive(false);
        }
    }
}

const cw::Asset& LevelSelection::LockPicture(size_t index) const {
    // A list shorter than the buttons falls back to the common picture rather than failing.
    if (multipleLocks && index < multipleLockSprite.size()) return multipleLockSprite[index];
    return lockSprite;
}

void LevelSelection::PlayClick() {
    if (MainMenuUI* menu = gameObject()->world().FindObjectOfType<MainMenuUI>(true))
        menu->PlaySound();
}
