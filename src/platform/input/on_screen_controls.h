#pragma once

#include "platform/core/component.h"

namespace cw {

class PlayerSettings;
class RectTransform;

// What the scene gave an on-screen control before the player's settings reshaped it, so each
// change of the settings starts again from the scene's layout instead of compounding.
class AuthoredLayout : public Component {
    CW_COMPONENT(AuthoredLayout, Component)
public:
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 anchoredPosition{0.0f};
    Vec2 pivot{0.5f};
    Vec3 scale{1.0f};
    float alpha = 1;  // of the control's own canvas group; 1 when it had none
};

// Sizes, fades and mirrors the on-screen controls below this object after the player's settings
// (control size, opacity, left-handed). A control is an object with an AxisHoldButton, AxisStick
// or SteeringControl, or a Button beside one (same parent: a panel's recover or drop button).
// A control grows from the screen edge it is anchored to, its distance from that edge growing
// with it, so neighbours keep their gaps. The left-handed layout mirrors the hold buttons and
// sticks left to right (their labels stay readable); the buttons beside them keep their corner,
// which the pause button's opposite corner would otherwise take. Applied when enabled and
// whenever the settings change, also while the game is paused.
class OnScreenControls : public Behaviour {
    CW_COMPONENT(OnScreenControls, Behaviour)
public:
    void OnEnable() override { Apply(); }
    void LateUpdate() override;
    void Apply();

    // One control reshaped from its authored layout: `size` and `opacity` as fractions.
    static void Reshape(GameObject& control, float size, float opacity, bool mirrored);

private:
    unsigned long long applied_ = 0;  // settings version last applied
};

}  // namespace cw
