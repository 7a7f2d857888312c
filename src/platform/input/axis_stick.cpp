/*
 * Turns pointer positions over a control into axis values written under the Touch source. Both
 * controls measure the finger against the control's screen rectangle on press and on drag; the
 * stick then snaps each component, while the steering control passes it on as it is. Release
 * writes 0, and disabling a deflected control takes the same path, so its axis does not stay
 * driven.
 */
#include "platform/input/axis_stick.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/pointer_event.h"
#include "platform/core/world.h"
#include "platform/input/axes.h"
#include "platform/ui/ui_system.h"

namespace cw {
namespace {
// Offset of a screen point from the control's centre, as fractions of its half size; y up.
Vec2 offsetIn(const GameObject& o, Vec2 screen) {
    const Rect r = o.world().GetSystem<UiSystem>().ScreenRect(o);
    // An empty rectangle reads as centred, which also avoids dividing by zero.
    if (r.width <= 0 || r.height <= 0) return Vec2(0.0f);
    const Vec2 c = r.center();
    // For a control 200 pixels wide centred at x 300, a finger at 350 gives 0.5 and one at 450
    // clamps to 1.
    return {std::clamp((screen.x - c.x) / (r.width * 0.5f), -1.0f, 1.0f),
            std::clamp((c.y - screen.y) / (r.height * 0.5f), -1.0f, 1.0f)};
}
// With a dead zone of 0.5, 0.4 gives 0 while exactly 0.5 already gives 1.
float snap(float v, float deadZone) {
    return std::fabs(v) < deadZone ? 0.0f : (v > 0 ? 1.0f : -1.0f);
}
}  // namespace

CW_REFLECT(AxisStick, "AxisStick") {
    r.field("horizontalAxis", &AxisStick::horizontalAxis)
        .field("verticalAxis", &AxisStick::verticalAxis)
        .field("deadZone", &AxisStick::deadZone);
}

void AxisStick::write(float h, float v) {
    Axes& axes = gameObject()->world().GetSystem<Axes>();
    if (!horizontalAxis.empty()) axes.Set(horizontalAxis, h, Axes::Source::Touch);
    if (!verticalAxis.empty()) axes.Set(verticalAxis, v, Axes::Source::Touch);
}

void AxisStick::OnDrag(const PointerEvent& e) {
    knob_ = offsetIn(*gameObject(), e.screen);
    write(snap(knob_.x, deadZone), snap(knob_.y, deadZone));
}

void AxisStick::OnPointerUp(const PointerEvent&) {
    knob_ = Vec2(0.0f);
    write(0, 0);
}

void AxisStick::OnDisable() {
    if (knob_ != Vec2(0.0f)) OnPointerUp({});
}

CW_REFLECT(SteeringControl, "SteeringControl") { r.field("axis", &SteeringControl::axis); }

void SteeringControl::OnDrag(const PointerEvent& e) {
    value_ = offsetIn(*gameObject(), e.screen).x;
    gameObject()->world().GetSystem<Axes>().Set(axis, value_, Axes::Source::Touch);
}

void SteeringControl::OnPointerUp(const PointerEvent&) {
    value_ = 0;
    gameObject()->world().GetSystem<Axes>().Set(axis, 0, Axes::Source::Touch);
}

void SteeringControl::OnDisable() {
    if (value_ != 0) OnPointerUp({});
}

}  // namespace cw
