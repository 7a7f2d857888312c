#include "platform/ui/key_hint.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/input/input_bindings.h"
#include "platform/ui/graphics.h"

namespace cw {

CW_REFLECT(KeyHint, "KeyHint") {
    r.field("axis", &KeyHint::axis)
        .field("value", &KeyHint::value)
        .field("command", &KeyHint::command)
        .field("maxKeys", &KeyHint::maxKeys);
}

std::string KeyHint::KeyCap(const std::string& sdlName) {
    static const std::pair<const char*, const char*> kCaps[] = {
        {"Left", "←"},
        {"Right", "→"},
        {"Up", "↑"},
        {"Down", "↓"},
        {"Escape", "Esc"},
        {"Return", "Enter"},
        {"Keypad Enter", "Enter"},
        {"AC Back", "Back"},
        {"Backspace", "Bksp"},
        {"Left Shift", "Shift"},
        {"Right Shift", "Shift"},
    };
    for (const auto& [name, cap] : kCaps)
        if (sdlName == name) return cap;
    return sdlName;
}

std::string KeyHint::HintFor(const InputMap& map, const std::string& axis, float value,
                             const std::string& command, int maxKeys) {
    const auto keys = command.empty() ? map.KeysFor(axis, value) : map.KeysForCommand(command);
    std::string out;
    int shown = 0;
    for (const auto& k : keys) {
        if (shown == maxKeys) break;
        out += (shown++ ? " " : "") + KeyCap(k);
    }
    return out;
}

void KeyHint::OnEnable() { Show(); }

// The last input kind can change on any frame: a tap hides the hint, a key brings it back.
void KeyHint::Update() {
    if (gameObject()->world().GetSystem<InputBindings>().showKeyHints() != shown_) Show();
}

void KeyHint::Show() {
    const auto& bindings = gameObject()->world().GetSystem<InputBindings>();
    shown_ = bindings.showKeyHints();
    auto* text = GetComponent<Text>();
    if (!text) return;
    const InputMap* map = bindings.map();
    text->text = map && shown_ ? HintFor(*map, axis, value, command, maxKeys) : "";
}

}  // namespace cw
