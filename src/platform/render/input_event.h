#pragma once

#include <glm/glm.hpp>
#include <string>

namespace cw::render {

enum class InputEventType {
    PointerDown,
    PointerMove,
    PointerUp,
    Wheel,
    KeyDown,
    KeyUp,
    GamepadButtonDown,
    GamepadButtonUp,
    GamepadAxis,
    Resize,
    // The window lost or regained the player's attention: keyboard focus, or in a browser the
    // page hidden (another tab, the browser minimised) or shown again.
    FocusLost,
    FocusGained,
    Quit,
};

// Pointer ids: the mouse buttons are -1 (left), -2 (right) and -3 (middle); a mouse move with no
// button held is reported as -1. Touches get 0, 1, 2... in the order fingers land, and a finger's
// id is freed when it lifts, so the first finger down is always 0.
inline constexpr int kMouseLeft = -1;
inline constexpr int kMouseRight = -2;
inline constexpr int kMouseMiddle = -3;

// One input event as plain data; which fields mean something depends on `type`.
struct InputEvent {
    InputEventType type = InputEventType::Quit;

    // Pointer events: id as above, position in drawable pixels from the top-left corner (the
    // coordinates the renderer's UI calls use, also on high-DPI screens).
    int pointerId = 0;
    bool touch = false;
    glm::vec2 position{0.0f};

    // Key events: the SDL key name ("Left", "Space", "A", "Escape", "Left Shift").
    std::string key;
    bool repeat = false;

    // Wheel: notches turned, in `value`; positive away from the player (as on an unflipped
    // wheel), whatever the system's scrolling direction.

    // Gamepad events: the SDL game-controller name of the button or axis ("a", "dpleft",
    // "leftx", "righttrigger"), the joystick instance id, and for axes the value: sticks in
    // [-1, 1], triggers in [0, 1].
    std::string control;
    int gamepad = 0;
    float value = 0.0f;

    // Resize: the new drawable size in pixels.
    int width = 0;
    int height = 0;
};

}  // namespace cw::render
