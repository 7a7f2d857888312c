#pragma once

#include "platform/ui/button.h"
#include "platform/ui/hold_control.h"

namespace cw {

// Calls scene-bound operations when a finger goes down on this control and when it lifts, for
// controls that act while held rather than on a click.
class PointerEventTrigger : public HoldControl {
    CW_COMPONENT(PointerEventTrigger, HoldControl)
public:
    ClickEvent onPointerDown;
    ClickEvent onPointerUp;

protected:
    void Pressed() override { onPointerDown.Invoke(); }
    void Released() override { onPointerUp.Invoke(); }
};

}  // namespace cw
