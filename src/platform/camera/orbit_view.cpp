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
    const Vec3 back = turn * Vec3(0, 0, -1);
    Vec3 p = centre + back * distance;
    Quat q = LookRotation(centre - p);
    // A kept point widens the circle (up to its limit) and turns the view only as far as holding
    // it needs. The view backs off along its own line, never round the target, so it stays on
    // the side the player turned it to and the screen's left and right keep their meaning.
    if (const auto& keep = keptInView()) {
        const Lens l = lens();
        auto fits = [&](float d) {
            const Vec3 eye = centre + back * d;
            const Quat framed = FramingTurn(eye, centre, *keep, l, kFramingMargin);
            return InFrame(eye, framed, centre, l, kFramingMargin) &&
                   InFrame(eye, framed, *keep, l, kFramingMargin);
        };
        float lo = distance, hi = std::max(distance, maxDistance);
        if (fits(lo)) {
            hi = lo;
        } else if (fits(hi)) {
            for (int i = 0; i < 20; ++i) {
                const float mid = (lo + hi) / 2;
                (fits(mid) ? hi : lo) = mid;
            }
        }
        p = centre + back * hi;
        q = FramingTurn(p, centre, *keep, l, kFramingMargin);
    }
    transform()->setPositionAndRotation(p, q);
    return true;
}

}  // namespace cw
