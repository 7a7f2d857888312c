#include "platform/camera/orbit_view.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/input/screen_gestures.h"
#include "platform/ui/ui_system.h"

namespace cw {

CW_REFLECT(OrbitView, "OrbitView") {
    r.field("target", &OrbitView::target)
        .field("targetOffset", &OrbitView::targetOffset)
        .field("yaw", &OrbitView::yaw)
        .field("pitch", &OrbitView::pitch)
        .field("distance", &OrbitView::distance)
        .field("minPitch", &OrbitView::minPitch)
        .field("maxPitch", &OrbitView::maxPitch)
        .field("minDistance", &OrbitView::minDistance)
        .field("maxDistance", &OrbitView::maxDistance)
        .field("degreesPerScreen", &OrbitView::degreesPerScreen);
}

void OrbitView::Turn(float yawDegrees, float pitchDegrees) {
    yaw = SignedAngle(yaw + yawDegrees);
    pitch = std::clamp(pitch + pitchDegrees, minPitch, maxPitch);
}

void OrbitView::Zoom(float factor) {
    if (factor > 0) distance = std::clamp(distance * factor, minDistance, maxDistance);
}

bool OrbitView::Place(float, bool) {
    World& world = gameObject()->world();
    const ScreenGestures& gestures = world.GetSystem<ScreenGestures>();
    const float screenHeight = std::max(1.0f, world.GetSystem<UiSystem>().screenSize().y);
    const Vec2 drag = gestures.drag() * (degreesPerScreen / screenHeight);
    Turn(-drag.x, drag.y);
    Zoom(gestures.zoom());
    // Limits written by scene data are held as well as those reached by dragging.
    Turn(0, 0);
    Zoom(1);
    if (!target) return false;
    Vec3 ahead = target->forward();
    ahead.y = 0;
    const float headingYaw =
        glm::length(ahead) > 1e-4f ? glm::degrees(std::atan2(ahead.x, ahead.z)) : 0.0f;
    const Quat turn = EulerToQuat(Vec3(pitch, headingYaw + yaw, 0));
    const Vec3 centre = target->position() + targetOffset;
    const Vec3 p = centre - turn * Vec3(0, 0, distance);
    transform()->setPositionAndRotation(p, LookRotation(centre - p));
    return true;
}

}  // namespace cw
