#pragma once

#include "platform/core/component.h"
#include "platform/ui/button.h"

namespace cw {

// Calls scene-bound operations when a finger goes down on this control and when it lifts, for
// controls that act while held rather than on a click.
class PointerEventTrigger : public Behaviour {
    CW_COMPONENT(PointerEventTrigger, Behaviour)
public:
    ClickEvent onPointerDown;
    ClickEvent onPointerUp;

    bool handlesPointer() const override { return true; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnDisable() override;
    bool held() const { return held_; }

private:
    bool held_ = false;
};

}  // namespace cw
