#pragma once

#include <optional>
#include <utility>

#include "platform/core/system.h"
#include "platform/input/input_map.h"

namespace cw {

// What the player last played with. Touch is told apart from the mouse: a phone has no keys to
// hint at, a desktop does.
enum class InputKind { Mouse, Keyboard, Gamepad, Touch };

// The world's key and pad mapping: the window feeds it, and whatever shows the controls (key
// hints on buttons, help text) reads it, so both always agree with data/input.json.
class InputBindings : public System {
public:
    explicit InputBindings(World&) {}

    void Set(InputMap map) { map_ = std::move(map); }
    // Null until a mapping is set (worlds made by tests, runs without data/input.json).
    InputMap* map() { return map_ ? &*map_ : nullptr; }
    const InputMap* map() const { return map_ ? &*map_ : nullptr; }

    // A keyboard is at hand, so key hints are worth showing.
    bool keyboard = true;

    // The window's event router reports each deliberate use (a press, not a hover); a runner on a
    // touch-first device starts the world at Touch.
    void Used(InputKind kind) { lastInput_ = kind; }
    InputKind lastInput() const { return lastInput_; }
    // Key hints are drawn unless the player is playing by touch; the first key, pad or mouse
    // press brings them back.
    bool showKeyHints() const { return keyboard && lastInput_ != InputKind::Touch; }

private:
    std::optional<InputMap> map_;
    InputKind lastInput_ = InputKind::Mouse;
};

}  // namespace cw
