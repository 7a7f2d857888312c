/*
 * Turns analogue axis values into whole-number states and moves joints by fixed Euler steps,
 * testing a signed angle supplied by the caller.
 */
#include "machines/machine_input.h"

#include <cmath>

#include "platform/core/transform.h"
#include "platform/input/axes.h"

namespace machine_input {

int AxisState(float value) {
    // NaN would pass both limit comparisons below and make the cast undefined, so it counts as no
    // input.
    if (std::isnan(value)) return 0;
    // Keep the cast defined for any float an input source may deliver.
    constexpr float kLimit = 1.0e9f;
    if (value > kLimit) value = kLimit;
    if (value < -kLimit) value = -kLimit;
    return static_cast<int>(value);
}

int ReadAxisState(std::string_view axis) { return AxisState(cw::TouchInput::GetAxis(axis)); }

float SignedJointAngle(float eulerDegrees) {
    // 350 becomes -10, while 180 stays 180.
    return eulerDegrees > 180.0f ? eulerDegrees - 360.0f : eulerDegrees;
}

float SignedJointAngle(const cw::Transform& joint, JointAxis axis) {
    const cw::Vec3 e = joint.localEulerAngles();
    switch (axis) {
        case JointAxis::X: return SignedJointAngle(e.x);
        case JointAxis::Y: return SignedJointAngle(e.y);
        case JointAxis::Z: return SignedJointAngle(e.z);
    }
    return 0;
}

bool LimitedJointStep(cw::Transform& joint, int state, float angle, float min, float max,
                      const cw::Vec3& step) {
    // The angle is not read again here, so callers must pass a current one. With max 30 and step
    // 1, a joint at 29.5 moves to 30.5 and is then refused.
    if (state == -1 && min < angle) {
        joint.setLocalEulerAngles(joint.localEulerAngles() - step);
        return true;
    }
    if (state == 1 && angle < max) {
        joint.setLocalEulerAngles(joint.localEulerAngles() + step);
        return true;
    }
    return false;
}

}  // namespace machine_input
