#include "shell/menus/level_selection.h"

#include <cmath>
#include <numbers>

#include "ads/ads_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/i18n/translator.h"
#include "platform/services/application.h"
#include "platform/services/kept_runs.h"
#include "platform/tween/tween.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "shell/level_records.h"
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
        .field("multipleLockSprite", &LevelSelection::multipleLockSprite)
        .field("lockedClip", &LevelSelection::lockedClip)
        .field("lockedNotice", &LevelSelection::lockedNotice)
        .field("lockedNoticeSeconds", &LevelSelection::lockedNoticeSeconds)
        .field("watchToggle", &LevelSelection::watchToggle);
    r.op("ShowAd", &LevelSelection::ShowAd)
        .op("btnSelectLevel", &LevelSelection::btnSelectLevel)
        .op("btn_back", &LevelSelection::btn_back)
        .op("LockedLevelTapped", &LevelSelection::LockedLevelTapped)
        .op("HideLockedNotice", &LevelSelection::HideLockedNotice)
        .op("ToggleWatchMode", &LevelSelection::ToggleWatchMode);
}

CW_REFLECT(LockedLevelTap, "LockedLevelTap") {
    r.field("list", &LockedLevelTap::list).field("level", &LockedLevelTap::level);
}

void LockedLevelTap::OnPointerDown(const cw::PointerEvent&) {
    // Only while the button is locked: the same button may be unlocked by a later layout.
    auto* button = gameObject()->GetComponent<cw::Button>();
    if (list && button && !button->interactable) list->LockedLevelTapped(level);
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
    // Watching plays the kept run in place of the menu, which waits here, list and all.
    if (watchMode_) return cw::KeptRuns::Current().Watch(levelNum);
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
            auto* tap = button->gameObject()->GetComponent<LockedLevelTap>();
            if (!tap) tap = button->gameObject()->AddComponent<LockedLevelTap>();
            tap->list = this;
            tap->level = level;
        } else {
            // While watching, only a level with a kept run takes a tap.
            button->interactable = !watchMode_ || cw::KeptRuns::Current().Has(level);
            if (lock) lock->SetActive(false);
        }
        ShowStars(*button, level);
    }
    ShowWatchToggle();
}

void LevelSelection::ShowWatchToggle() {
    if (!watchToggle) return;
    bool any = false;
    for (size_t i = 0; i < levels.size() && !any; ++i)
        any = cw::KeptRuns::Current().Has(static_cast<int>(i) + 1);
    watchToggle->SetActive(any);
    for (const auto& [name, shown] : {std::pair{"Watch", !watchMode_}, {"Play", watchMode_}})
        if (cw::Transform* label = watchToggle->transform()->Find(name))
            label->gameObject()->SetActive(shown);
}

void LevelSelection::ToggleWatchMode() {
    PlayClick();
    watchMode_ = !watchMode_;
    LayOutLevels();
}

const cw::Asset& LevelSelection::LockPicture(size_t index) const {
    // A list shorter than the buttons falls back to the common picture rather than failing.
    if (multipleLocks && index < multipleLockSprite.size()) return multipleLockSprite[index];
    return lockSprite;
}

void LevelSelection::ShowStars(cw::Button& button, int level) {
    cw::Transform* starsT = button.transform()->Find("Stars");
    cw::Text* stars = starsT ? starsT->gameObject()->GetComponent<cw::Text>() : nullptr;
    if (!stars) return;
    const auto record = ReadLevelRecord(level);
    stars->text = record ? StarRow(record->stars) : "";
}

void LevelSelection::LockedLevelTapped(int levelNum) {
    if (levelNum < 1 || levelNum > static_cast<int>(levels.size())) return;
    if (!lockedClip.empty()) {
        if (!lockedSound_) lockedSound_ = gameObject()->AddComponent<cw::AudioSource>();
        lockedSound_->clip = lockedClip;
        lockedSound_->Play();
    }
    if (lockedNotice) {
        lockedNotice->SetFormatted(cw::Msg("Win level {0} first"), {std::to_string(levelNum - 1)});
        lockedNotice->gameObject()->SetActive(true);
        CancelInvoke("HideLockedNotice");
        Invoke("HideLockedNotice", lockedNoticeSeconds);
    }
    // The lock shakes rather than the button, whose place the page layout owns.
    cw::Button* button = levels[levelNum - 1];
    cw::Transform* lockT = button ? button->transform()->Find("lock") : nullptr;
    auto* rect = lockT ? lockT->gameObject()->GetComponent<cw::RectTransform>() : nullptr;
    if (!rect) return;
    // Three dying swings about the lock's place in the middle of its button.
    cw::Tween::Value(lockT->gameObject(), 0, 1, 0.4f, [rect](float t) {
        rect->anchoredPosition.x = 16 * (1 - t) * std::sin(t * 6 * std::numbers::pi_v<float>);
    });
}

void LevelSelection::HideLockedNotice() {
    if (lockedNotice) lockedNotice->gameObject()->SetActive(false);
}

void LevelSelection::PlayClick() {
    if (MainMenuUI* menu = gameObject()->world().FindObjectOfType<MainMenuUI>(true))
        menu->PlaySound();
}
