#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/ui/button.h"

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

    void OnEnable() override;
    void Start() override;

    void ShowAd();
    void btnSelectLevel(int levelNum);
    void btn_back();

private:
    void LayOutLevels();
    const cw::Asset& LockPicture(size_t index) const;
    void PlayClick();
};
