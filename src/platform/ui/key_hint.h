#pragma once

#include <string>

#include "platform/core/component.h"

namespace cw {

class InputMap;

// Shows on its Text the keys that do what the control beside it does, from the world's input
// bindings: the keys feeding `axis` toward the sign of `value`, or, with `command` set, the keys
// of that UI command ("back"). Blank without a keyboard or bindings, and while the player plays
// by touch (InputBindings::showKeyHints), so touch screens show none.
class KeyHint : public Behaviour {
    CW_COMPONENT(KeyHint, Behaviour)
public:
    std::string axis;
    float value = 1;
    std::string command;
    int maxKeys = 2;

    void OnEnable() override;
    void Update() override;

    // The hint for a binding set, e.g. "← A" for Steer -1; "" when no key feeds it.
    static std::string HintFor(const InputMap& map, const std::string& axis, float value,
                               const std::string& command, int maxKeys);
    // A key's SDL name as a player reads it on a key cap: "Left" → "←", "Escape" → "Esc".
    static std::string KeyCap(const std::string& sdlName);

private:
    void Show();
    bool shown_ = false;  // what Show last drew: hints or none
};

}  // namespace cw
