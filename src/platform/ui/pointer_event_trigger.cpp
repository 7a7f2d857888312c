#include "platform/ui/pointer_event_trigger.h"

namespace cw {

CW_REFLECT(PointerEventTrigger, "PointerEventTrigger") {
    r.field("onPointerDown", &PointerEventTrigger::onPointerDown)
        .field("onPointerUp", &PointerEventTrigger::onPointerUp);
}

}  // namespace cw
