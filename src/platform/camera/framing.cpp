#include "platform/camera/framing.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace cw {
namespace {

struct Bearing {
    float yaw;    // radians about Y, 0 along +Z
    float pitch;  // radians above the horizontal
};

Bearing bearing(const Vec3& from, const Vec3& to) {
    const Vec3 d = to - from;
    return {std::atan2(d.x, d.z), std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z))};
}

float wrapped(float radians) {
    const float pi = glm::pi<float>();
    return radians - 2 * pi * std::floor((radians + pi) / (2 * pi));
}

// From `base` toward `base + offset` by no more than needed to bring the offset within `half`;
// centred between the two when the offset is more than the frame holds.
float turned(float base, float offset, float half) {
    const float a = std::abs(offset);
    if (a <= half) return base;
    if (a >= 2 * half) return base + offset / 2;
    return base + std::copysign(a - half, offset);
}

// The half-angles of the frame less its margin, measured as a turn would.
Bearing halfAngles(const Lens& lens, float margin) {
    const float tanY = std::tan(glm::radians(lens.verticalFov) / 2) * (1 - margin);
    return {std::atan(tanY * lens.aspect), std::atan(tanY)};
}

}  // namespace

bool InFrame(const Vec3& eye, const Quat& turn, const Vec3& point, const Lens& lens, float margin) {
    const Vec3 local = glm::inverse(turn) * (point - eye);
    if (local.z <= 1e-3f) return false;
    const float tanY = std::tan(glm::radians(lens.verticalFov) / 2) * (1 - margin);
    return std::abs(local.y / local.z) <= tanY && std::abs(local.x / local.z) <= tanY * lens.aspect;
}

Quat FramingTurn(const Vec3& eye, const Vec3& look, const Vec3& keep, const Lens& lens,
                 float margin) {
    const Vec3 toLook = glm::length(look - eye) > 1e-4f ? look - eye : Vec3(0, 0, 1);
    const Quat straight = LookRotation(toLook);
    if (InFrame(eye, straight, keep, lens, margin)) return straight;
    const Bearing l = bearing(eye, eye + toLook), k = bearing(eye, keep),
                  half = halfAngles(lens, margin);
    const float yaw = turned(l.yaw, wrapped(k.yaw - l.yaw), half.yaw);
    const float pitch = turned(l.pitch, k.pitch - l.pitch, half.pitch);
    const Vec3 dir(std::cos(pitch) * std::sin(yaw), std::sin(pitch),
                   std::cos(pitch) * std::cos(yaw));
    return LookRotation(dir);
}

Vec3 FramingEye(const Vec3& eye, const Vec3& look, const Vec3& keep, const Lens& lens,
                float margin) {
    auto fits = [&](const Vec3& e) {
        const Quat q = FramingTurn(e, look, keep, lens, margin);
        return InFrame(e, q, look, lens, margin) && InFrame(e, q, keep, lens, margin);
    };
    if (fits(eye)) return eye;
    // Back away from the pair, never down: from far enough off any side the two points close
    // up into one bearing.
    Vec3 away = eye - (look + keep) * 0.5f;
    away.y = std::max(away.y, 0.0f);
    if (glm::length(away) < 1e-3f) away = Vec3(0, 1, 0);
    away = glm::normalize(away);
    float lo = 0, hi = 4 * glm::length(keep - look) + 20;
    if (!fits(eye + away * hi)) return eye + away * hi;
    for (int i = 0; i < 24; ++i) {
        const float mid = (lo + hi) / 2;
        (fits(eye + away * mid) ? hi : lo) = mid;
    }
    return eye + away * hi;
}

}  // namespace cw
