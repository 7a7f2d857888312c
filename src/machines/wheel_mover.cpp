#include "machines/wheel_mover.h"

#include "platform/core/transform.h"

void WheelMover::Update() {
    const float degrees = direction * turnSpeed;
    cw::Transform* t = transform();
    if (X) t->Rotate(cw::Vec3(1, 0, 0), degrees);
    if (Y) t->Rotate(cw::Vec3(0, 1, 0), degrees);
    if (Z) t->Rotate(cw::Vec3(0, 0, 1), degrees);
}

CW_REFLECT(WheelMover, "WheelMover") {
    r.field("turnSpeed", &WheelMover::turnSpeed)
        .field("direction", &WheelMover::direction)
        .field("X", &WheelMover::X)
        .field("Y", &WheelMover::Y)
        .field("Z", &WheelMover::Z);
}
