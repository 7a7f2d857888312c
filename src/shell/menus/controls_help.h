#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"

namespace cw {
class InputMap;
class Translator;
}  // namespace cw

// The help screen's list of controls: for each machine that has levels, what each on-screen
// button does and which keys and game-controller controls do the same, read from the world's
// input bindings (data/input.json), so the help never names a key that does something else.
class ControlsHelp : public cw::Behaviour {
    CW_COMPONENT(ControlsHelp, cw::Behaviour)
public:
    // Lines shown above the list.
    std::string intro;
    // The sections listed here (by heading, "TRUCK"), so a long list can stand in columns;
    // empty lists them all.
    std::vector<std::string> sections;

    void OnEnable() override;
    // Keys are left out while the player plays by touch, and come back with the first key press.
    void Update() override;
    // The whole text for a binding set; without bindings only the on-screen buttons are listed,
    // and without `keys` the keyboard's part of each line is left out.
    static std::string Describe(const cw::InputMap* map,
                                const std::vector<std::string>& sections = {}, bool keys = true);
    // The same in `translator`'s language.
    static std::string Describe(const cw::Translator& translator, const cw::InputMap* map,
                                const std::vector<std::string>& sections, bool keys);

private:
    void Show();
    bool keysShown_ = false;  // what Show last listed
};
