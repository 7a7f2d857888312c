#include "platform/input/axis_hold_button.h"

#include "platform/core/world.h"
#include "platform/input/axes.h"

namespace cw {

CW_REFLECT(AxisHoldButton, "AxisHoldButton") {
    r.field("axis", &AxisHoldButton::axis).field("value", &AxisHoldButton::value);
}

void AxisHoldButton::Pressed() { TouchInput::SetAxis(axis, value, Axes::Source::Touch); }

void AxisHoldButton::Released() {
    // A thumb rolled from one arrow onto the other holds both for a moment: the axis follows the
    // button still held rather than stopping.
    float still = 0;
    for (AxisHoldButton* other : gameObject()->world().FindObjectsOfType<AxisHoldButton>())
        if (other != this && other->held() && other->axis == axis) still = other->value;
    TouchInput::SetAxis(axis, still, Axes::Source::Touch);
}

}  // namespace cw
