#pragma once

#include <string>

#include "platform/core/component.h"

namespace cw {

// An on-screen hold button: writes `value` to its axis while pressed and 0 when released.
class AxisHoldButton : public Behaviour {
    CW_COMPONENT(AxisHoldButton, Behaviour)
public:
    std::string axis;
    float value = 1;

    bool handlesPointer() const override { return true; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnDisable() override;
    bool held() const { return held_; }

private:
    bool held_ = false;
};

}  // namespace cw
