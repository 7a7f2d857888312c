#pragma once

#include "platform/core/math.h"

namespace cw {

// What a camera's picture covers: its vertical field of view and its width over height.
struct Lens {
    float verticalFov = 60;  // degrees
    float aspect = 16.0f / 9.0f;
};

// Framing two points at once: what a view looks at (the machine) and a second point it is asked
// to keep in the picture too (the job's next target). Both stay inside the frame less `margin`,
// a fraction of the half-frame kept free at each edge.

// The eye to use instead of `eye`: `eye` itself when a turn alone brings both points into the
// frame, otherwise moved back (never down) from the two just far enough that a turn does.
Vec3 FramingEye(const Vec3& eye, const Vec3& look, const Vec3& keep, const Lens& lens,
                float margin);

// The turn from `eye` that holds both points: straight at `look` when `keep` is already inside
// the frame, otherwise turned toward `keep` only as far as needed, and centred between the two
// when they are too far apart to fit.
Quat FramingTurn(const Vec3& eye, const Vec3& look, const Vec3& keep, const Lens& lens,
                 float margin);

// Whether `point` lies inside the frame less `margin` of a camera at `eye` turned by `turn`.
bool InFrame(const Vec3& eye, const Quat& turn, const Vec3& point, const Lens& lens, float margin);

}  // namespace cw
