#pragma once

#include <string>

#include "platform/core/math.h"

namespace cw {
class World;
class GameObject;
}  // namespace cw

// What every pilot uses: the player's hands (axes, buttons) and a few ways of looking.
namespace autoplay {

// Holds an axis at -1, 0 or +1, as a finger on an on-screen hold button does.
void Hold(const std::string& axis, float value);
// Presses an on-screen button through hit testing; false when it cannot be hit.
bool Click(cw::World& world, const std::string& path);
// True when the object at `path` exists and is shown.
bool Shown(cw::World& world, const std::string& path);
cw::Vec3 PositionOf(cw::World& world, const std::string& path);

// A bang-bang driver of an axis with inertia: asks for the speed that still lets the motion
// stop at the target, and returns the axis value (-1, 0, +1) that moves the speed toward it.
// `positive` is the axis value that increases the coordinate.
float Approach(float error, float speed, float maxSpeed, float brake, float positive,
               float tolerance);

}  // namespace autoplay
