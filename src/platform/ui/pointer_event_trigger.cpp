#include "platform/ui/pointer_event_trigger.h"

#include "platform/core/pointer_event.h"

namespace cw {

CW_REFLECT(PointerEventTrigger, "PointerEventTrigger") {
    r.field("onPointerDown", &PointerEventTrigger::onPointerDown)
        .field("onPointerUp", &PointerEventTrigger::onPointerUp);
}

void PointerEventTrigger::OnPointerDown(const PointerEvent&) {
    held_ = true;
    onPointerDown.Invoke();
}

void PointerEventTrigger::OnPointerUp(const PointerEvent&) {
    if (!held_) return;
    held_ = false;
    onPointerUp.Invoke();
}

// A panel hidden under a held finger must not leave the machine moving.
void PointerEventTrigger::OnDisable() {
    if (held_) OnPointerUp({});
}

}  // namespace cw
