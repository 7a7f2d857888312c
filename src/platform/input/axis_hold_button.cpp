#include "platform/input/axis_hold_button.h"

#include "platform/input/axes.h"

namespace cw {

CW_REFLECT(AxisHoldButton, "AxisHoldButton") {
    r.field("axis", &AxisHoldButton::axis).field("value", &AxisHoldButton::value);
}

void AxisHoldButton::Pressed() { TouchInput::SetAxis(axis, value, Axes::Source::Touch); }

void AxisHoldButton::Released() { TouchInput::SetAxis(axis, 0, Axes::Source::Touch); }

}  // namespace cw
