#pragma once

#include <optional>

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
// (control size, opacity, left-handed). A control is an object with a hold control (an
// AxisHoldButton or PointerEventTrigger), AxisStick or SteeringControl, or a Button beside one
// (same parent: a panel's recover or drop button). A control grows from the screen edge it is
// anchored to, its distance from that edge growing with it, so neighbours keep their gaps. The
// left-handed layout moves each panel's hold buttons and sticks that hang from the left edge over
// to the right and those on the right to the left, each side as one group in its own order (a left
// arrow stays left of a right one); the buttons beside them keep their corner, which the pause
// button's corner would otherwise take. Applied when enabled and whenever the settings change, also
// while the game is paused.
class OnScreenControls : public Behaviour {
    CW_COMPONENT(OnScreenControls, Behaviour)
public:
    void OnEnable() override { Apply(); }
    void LateUpdate() override;
    void Apply();

    // One control reshaped from its authored layout: `size` and `opacity` as fractions;
    // `otherSide`, when set, moves it to the opposite edge: the sum of its group's nearest and
    // farthest distances from their edge, in authored units.
    static void Reshape(GameObject& control, float size, float opacity,
                        std::optional<float> otherSide = std::nullopt);

private:
    unsigned long long applied_ = 0;  // settings version last applied
};

}  // namespace cw
