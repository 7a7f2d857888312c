#pragma once

#include <string>

#include "platform/core/component.h"

namespace cw {

// An on-screen two-axis stick. Dragging from its centre writes each axis as -1, 0 or +1 once the
// finger is past `deadZone` (a fraction of the stick's half size) along that axis: the machines
// act only on full deflection. Releasing writes 0.
class AxisStick : public Behaviour {
    CW_COMPONENT(AxisStick, Behaviour)
public:
    std::string horizontalAxis;
    std::string verticalAxis;
    float deadZone = 0.35f;

    bool handlesPointer() const override { return true; }
    void OnPointerDown(const PointerEvent& e) override { OnDrag(e); }
    void OnDrag(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnDisable() override;
    // The knob's offset from the centre in [-1, 1] per axis, for drawing.
    Vec2 knob() const { return knob_; }

private:
    void write(float h, float v);
    Vec2 knob_{0.0f};
};

// An on-screen steering control: the finger's horizontal offset from the centre, as a fraction
// of half the control's width, is written to the axis unsnapped in [-1, 1].
class SteeringControl : public Behaviour {
    CW_COMPONENT(SteeringControl, Behaviour)
public:
    std::string axis = "Steer";

    bool handlesPointer() const override { return true; }
    void OnPointerDown(const PointerEvent& e) override { OnDrag(e); }
    void OnDrag(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnDisable() override;
    float value() const { return value_; }

private:
    float value_ = 0;
};

}  // namespace cw
