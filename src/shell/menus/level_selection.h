#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/ui/button.h"

namespace cw {
class AudioSource;
class Text;
}  // namespace cw

// The level list: locks every level above the highest unlocked one and starts the chosen level
// through the loading scene.
class LevelSelection : public cw::Behaviour {
    CW_COMPONENT(LevelSelection, cw::Behaviour)
public:
    static constexpr float kAdCoverSeconds = 0.5f;

    cw::GameObject* mainMenu = nullptr;
    cw::GameObject* levelSelection = nullptr;
    cw::GameObject* promoIcon = nullptr;
    cw::GameObject* viewingAd = nullptr;
    std::vector<cw::Button*> levels;  // element i - 1 is level i; each has a child "lock"
    cw::Asset lockSprite;
    bool multipleLocks = false;
    std::vector<cw::Asset> multipleLockSprite;
    // A tap on a locked level: this sound, and `lockedNotice` saying which level to win first.
    cw::Asset lockedClip;
    cw::Text* lockedNotice = nullptr;
    float lockedNoticeSeconds = 2;
    // Shown while some level has a best run kept: turns the list into one that watches a
    // level's best run instead of playing it. Its children "Watch" and "Play" say which way
    // a tap turns it.
    cw::GameObject* watchToggle = nullptr;

    void OnEnable() override;
    void Start() override;

    void ShowAd();
    void btnSelectLevel(int levelNum);
    void btn_back();
    // A locked level's button was tapped: shake its lock, sound, say what unlocks it.
    void LockedLevelTapped(int levelNum);
    void HideLockedNotice();
    void ToggleWatchMode();
    bool watchMode() const { return watchMode_; }

private:
    void LayOutLevels();
    const cw::Asset& LockPicture(size_t index) const;
    void PlayClick();
    void ShowStars(cw::Button& button, int level);

    void ShowWatchToggle();

    cw::AudioSource* lockedSound_ = nullptr;
    bool watchMode_ = false;  // a tap on a level watches its best run
};

// Added to each locked level button: a button that cannot be clicked still hears the finger,
// and hands the tap to the level list.
class LockedLevelTap : public cw::Behaviour {
    CW_COMPONENT(LockedLevelTap, cw::Behaviour)
public:
    LevelSelection* list = nullptr;
    int level = 0;

    bool handlesPointer() const override { return true; }
    void OnPointerDown(const cw::PointerEvent& e) override;
};
