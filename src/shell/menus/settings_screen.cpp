#include "shell/menus/settings_screen.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/i18n/translator.h"
#include "platform/ui/show.h"

using cw::Show;

CW_REFLECT(SettingsScreen, "SettingsScreen") {
    r.field("returnTo", &SettingsScreen::returnTo);
    r.op("Open", &SettingsScreen::Open).op("Back", &SettingsScreen::Back);
}

CW_REFLECT(SettingRow, "SettingRow") {
    r.field("key", &SettingRow::key)
        .field("slider", &SettingRow::slider)
        .field("value", &SettingRow::value);
    r.op("Decrease", &SettingRow::Decrease)
        .op("Increase", &SettingRow::Increase)
        .op("Toggle", &SettingRow::Toggle);
}

void SettingsScreen::Open() {
    Show(returnTo, false);
    Show(gameObject(), true);
}

void SettingsScreen::Back() {
    Show(gameObject(), false);
    Show(returnTo, true);
}

std::optional<cw::Setting> SettingRow::setting() const {
    const auto s = cw::PlayerSettings::Find(key);
    if (!s)
        cw::Log::Write("Setting row " + gameObject()->path() + " names no setting '" + key + "'");
    return s;
}

void SettingRow::OnEnable() {
    const auto s = setting();
    if (slider && s) {
        const cw::SettingInfo& info = cw::PlayerSettings::Info(*s);
        slider->minValue = static_cast<float>(info.min);
        slider->maxValue = static_cast<float>(info.max);
        slider->wholeNumbers = true;
        const cw::Setting which = *s;
        slider->onValueChanged = [which](float v) {
            cw::PlayerSettings::Current().Set(which, static_cast<int>(std::lround(v)));
        };
    }
    Refresh();
}

void SettingRow::OnDisable() {
    if (slider) slider->onValueChanged = nullptr;
}

void SettingRow::LateUpdate() {
    if (cw::PlayerSettings::Current().version() != shown_) Refresh();
}

void SettingRow::Refresh() {
    const cw::PlayerSettings& settings = cw::PlayerSettings::Current();
    shown_ = settings.version();
    const auto s = cw::PlayerSettings::Find(key);
    if (!s) return;
    if (slider) {
        // Straight to the field: showing the value is not a change of it.
        slider->value = static_cast<float>(settings.Get(*s));
    }
    if (value) value->text = Describe(*s, settings.Get(*s));
}

void SettingRow::Decrease() {
    if (const auto s = setting()) cw::PlayerSettings::Current().Step(*s, -1);
}

void SettingRow::Increase() {
    if (const auto s = setting()) cw::PlayerSettings::Current().Step(*s, +1);
}

void SettingRow::Toggle() { Increase(); }

std::string SettingRow::Describe(cw::Setting s, int v) {
    const cw::SettingInfo& info = cw::PlayerSettings::Info(s);
    if (info.max - info.min == 1) return v ? cw::Msg("On") : cw::Msg("Off");
    if (s == cw::Setting::ShadowResolution) return std::to_string(v);
    return std::to_string(v) + " %";
}
