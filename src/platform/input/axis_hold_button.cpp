#include "platform/input/axis_hold_button.h"

#include "platform/core/pointer_event.h"
#include "platform/input/axes.h"

namespace cw {

CW_REFLECT(AxisHoldButton, "AxisHoldButton") {
    r.field("axis", &AxisHoldButton::axis).field("value", &AxisHoldButton::value);
}

void AxisHoldButton::OnPointerDown(const PointerEvent&) {
    held_ = true;
    TouchInput::SetAxis(axis, value, Axes::Source::Touch);
}

void AxisHoldButton::OnPointerUp(const PointerEvent&) {
    if (!held_) return;
    held_ = false;
    TouchInput::SetAxis(axis, 0, Axes::Source::Touch);
}

// A panel hidden under a held finger must not leave the machine running.
void AxisHoldButton::OnDisable() {
    if (held_) OnPointerUp({});
}

}  // namespace cw
