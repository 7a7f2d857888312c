#pragma once

#include "platform/core/component.h"

namespace cw {

// An on-screen control that acts while a finger holds it: Pressed when the finger goes down,
// Released once when it lifts, and released too when the control is hidden under the finger, so
// a panel switched off mid-press never leaves a machine moving.
class HoldControl : public Behaviour {
    CW_COMPONENT(HoldControl, Behaviour)
public:
    bool handlesPointer() const override { return true; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnDisable() override;
    bool held() const { return held_; }

protected:
    virtual void Pressed() = 0;
    virtual void Released() = 0;

private:
    bool held_ = false;
};

}  // namespace cw
