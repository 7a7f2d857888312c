/*
 * Turns pilot decisions into touch-axis values and button clicks, and finds objects by path afresh
 * on each call, so no pointer is kept between frames.
 */
#include "autoplay/pilot_controls.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"
#include "platform/input/axes.h"
#include "platform/ui/ui_system.h"

namespace autoplay {

void Hold(const std::string& axis, float value) {
    cw::TouchInput::SetAxis(axis, value, cw::Axes::Source::Touch);
}

bool Click(cw::World& world, const std::string& path) {
    cw::GameObject* object = world.FindPath(path);
    if (!object || !object->activeInHierarchy()) return false;
    return world.GetSystem<cw::UiSystem>().ClickObject(*object);
}

bool Shown(cw::World& world, const std::string& path) {
    cw::GameObject* object = world.FindPath(path);
    return object && object->activeInHierarchy();
}

// A missing object reads as the world origin, so callers that must tell the two apart check the
// path first.
cw::Vec3 PositionOf(cw::World& world, const std::string& path) {
    cw::GameObject* object = world.FindPath(path);
    return object ? object->transform()->position() : cw::Vec3(0.0f);
}

float Approach(float error, float speed, float maxSpeed, float brake, float positive,
               float tolerance) {
    float wanted = 0;
    // Within tolerance the wanted speed stays 0, so leftover motion is still braked. With error 2,
    // brake 1 and maxSpeed 3 it is sqrt(4) = 2.
    if (std::abs(error) > tolerance)
        wanted = std::copysign(std::min(maxSpeed, std::sqrt(2 * brake * std::abs(error))), error);
    // The dead band stops the axis flipping every frame; here 0.15 either side of 2.
    const float slack = 0.05f * maxSpeed;
    if (speed < wanted - slack) return positive;
    if (speed > wanted + slack) return -positive;
    return 0;
}

}  // namespace autoplay
