#pragma once

#include <string_view>

#include "platform/core/math.h"

namespace cw {
class Transform;
}

// The input conventions every jointed machine follows.
namespace machine_input {

enum class JointAxis { X, Y, Z };

// An axis value truncated toward zero: inside (-1, 1) it is 0, so only a control at exactly
// -1 or +1 moves anything.
int AxisState(float value);
// Reads the named axis of the touch input and truncates it.
int ReadAxisState(std::string_view axis);

// A local Euler component as the engine reports it (0..360) mapped to (-180, 180].
float SignedJointAngle(float eulerDegrees);
float SignedJointAngle(const cw::Transform& joint, JointAxis axis);

// One step of a joint within its limits: state -1 subtracts `step` from the local Euler angles
// while min < angle, state +1 adds it while angle < max, state 0 does nothing. No clamp, so the
// last step may pass the limit by less than one step. Returns whether the joint moved.
bool LimitedJointStep(cw::Transform& joint, int state, float angle, float min, float max,
                      const cw::Vec3& step);

}  // namespace machine_input
