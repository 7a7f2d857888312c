#include "platform/ui/hold_control.h"

#include "platform/core/pointer_event.h"

namespace cw {

CW_REFLECT(HoldControl, "HoldControl") {}

void HoldControl::OnPointerDown(const PointerEvent&) {
    held_ = true;
    Pressed();
}

void HoldControl::OnPointerUp(const PointerEvent&) {
    if (!held_) return;
    held_ = false;
    Released();
}

void HoldControl::OnDisable() {
    if (held_) OnPointerUp({});
}

}  // namespace cw
