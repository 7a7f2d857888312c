#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/settings/player_settings.h"
#include "platform/ui/graphics.h"
#include "platform/ui/slider.h"

// The settings screen, over the main menu or the pause panel: Open hides the screen it was
// opened from (`returnTo`) and shows this one; Back (also Escape, through its button's "back"
// command) does the opposite. Its rows change the player's settings, which apply at once.
class SettingsScreen : public cw::Behaviour {
    CW_COMPONENT(SettingsScreen, cw::Behaviour)
public:
    cw::GameObject* returnTo = nullptr;

    void Open();
    void Back();
};

// One row of the settings screen: the setting named `key`, changed by its "-" and "+" buttons
// (bound to Decrease and Increase, so keys and pads can work the row), a toggle button (Toggle)
// or by dragging `slider`; `value` shows the current choice. The slider takes its range from the
// setting.
class SettingRow : public cw::Behaviour {
    CW_COMPONENT(SettingRow, cw::Behaviour)
public:
    std::string key;
    cw::Slider* slider = nullptr;
    cw::Text* value = nullptr;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    void Decrease();
    void Increase();
    void Toggle();

    // What `value` reads for a setting at a value: "80 %", "On", "2048".
    static std::string Describe(cw::Setting s, int v);

private:
    std::optional<cw::Setting> setting() const;
    void Refresh();
    unsigned long long shown_ = 0;  // settings version on show
};
