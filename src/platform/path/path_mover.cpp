#include "platform/path/path_mover.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace cw {

CW_REFLECT(PathMover, "PathMover") {
    r.field("waypoints", &PathMover::waypoints)
        .field("speed", &PathMover::speed)
        .field("loop", &PathMover::loop)
        .field("faceDirection", &PathMover::faceDirection);
}

void PathMover::Update() {
    const int count = static_cast<int>(waypoints.size());
    if (count == 0 || finished_) return;
    float remaining = speed * Time::deltaTime();
    if (remaining <= 0) return;
    Vec3 p = transform()->position();
    Vec3 heading(0.0f);
    // Each pass either reaches a waypoint or ends the move; a path of coincident points
    // cannot spin here for ever.
    for (int guard = 0; remaining > 0 && guard <= 2 * count; ++guard) {
        Transform* wp = waypoints[static_cast<size_t>(next_)];
        const Vec3 target = wp ? wp->position() : p;
        const Vec3 span = target - p;
        const float d = glm::length(span);
        if (d > remaining) {
            heading = span / d;
            p += heading * remaining;
            travelled_ += remaining;
            remaining = 0;
            break;
        }
        if (d > 1e-6f) heading = span / d;
        p = target;
        remaining -= d;
        travelled_ += d;
        if (++next_ == count) {
            if (!loop) {
                finished_ = true;
                break;
            }
            next_ = 0;
        }
    }
    if (faceDirection && glm::length(heading) > 0.5f)
        transform()->setPositionAndRotation(p, LookRotation(heading));
    else transform()->setPosition(p);
}

}  // namespace cw
