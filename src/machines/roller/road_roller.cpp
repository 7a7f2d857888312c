#include "machines/roller/road_roller.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace {

// Normalised linear interpolation along the shorter arc.
cw::Quat nlerp(cw::Quat a, const cw::Quat& b, float t) {
    if (glm::dot(a, b) < 0) a = -a;
    return glm::normalize(a * (1 - t) + b * t);
}

}  // namespace

void RoadRoller::FixedUpdate() {
    if (roller && other)
        roller->setRotation(nlerp(roller->rotation(), other->rotation(), cw::Time::deltaTime()));
    if (wheel && other) {
        vec = cw::Quat(other->rotation().w, 0, wheel->rotation().y, 0);
        // The four components taken as they are need not make a unit quaternion, and a
        // transform holds only rotations; a degenerate one leaves the guide as it was.
        const float n = glm::length(vec);
        if (n > 1e-6f) other->setRotation(vec / n);
    }
}

CW_REFLECT(RoadRoller, "RoadRoller") {
    r.field("wheel", &RoadRoller::wheel)
        .field("roller", &RoadRoller::roller)
        .field("other", &RoadRoller::other)
        .field("vec", &RoadRoller::vec);
}
