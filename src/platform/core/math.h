#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace cw {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;
using Color = glm::vec4;

// Euler angles in degrees, composed Z first, then X, then Y (so yaw is outermost).
Quat EulerToQuat(const Vec3& degrees);
// Inverse of EulerToQuat; every component in [0, 360), X taken in [-90, 90] before wrapping.
Vec3 QuatToEuler(const Quat& q);

// Wraps degrees into [0, 360).
float Wrap360(float degrees);
// Maps degrees into (-180, 180], e.g. 350 -> -10.
float SignedAngle(float degrees);

// Quaternion that rotates +Z onto `forward` with `up` as the up hint.
Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));

// Angle between two rotations in degrees.
float AngleBetween(const Quat& a, const Quat& b);

}  // namespace cw
