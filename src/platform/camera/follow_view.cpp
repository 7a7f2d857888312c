#include "platform/camera/follow_view.h"

#include <cmath>

#include "platform/core/game_object.h"

namespace cw {

CW_REFLECT(FollowView, "FollowView") {
    r.field("follow", &FollowView::follow)
        .field("heading", &FollowView::heading)
        .field("distance", &FollowView::distance)
        .field("height", &FollowView::height)
        .field("side", &FollowView::side)
        .field("lookHeight", &FollowView::lookHeight)
        .field("positionDamping", &FollowView::positionDamping)
        .field("rotationDamping", &FollowView::rotationDamping);
}

void FollowView::SetFollowTarget(Transform* object) {
    follow = object;
    CutNext();  // a new target is a cut, not a sweep across the site
}

bool FollowView::Place(float dt, bool cut) {
    const Transform* t = followed();
    if (!t) return false;
    Vec3 ahead = (heading ? heading : t)->forward();
    ahead.y = 0;
    ahead = glm::length(ahead) > 1e-4f ? glm::normalize(ahead) : Vec3(0, 0, 1);
    // Looking along `ahead` with Y up, the screen's right is ahead × up.
    const Vec3 right = glm::cross(ahead, Vec3(0, 1, 0));
    const Vec3 wanted = t->position() - ahead * distance + right * side + Vec3(0, height, 0);
    Vec3 p = wanted;
    if (!cut && positionDamping > 0)
        p = glm::mix(lastPosition_, wanted, 1 - std::exp(-positionDamping * dt));
    const Vec3 look = t->position() + Vec3(0, lookHeight, 0) - p;
    Quat q = glm::length(look) > 1e-4f ? LookRotation(look) : lastRotation_;
    if (!cut && rotationDamping > 0)
        q = glm::slerp(lastRotation_, q, 1 - std::exp(-rotationDamping * dt));
    transform()->setPositionAndRotation(p, q);
    lastPosition_ = p;
    lastRotation_ = q;
    return true;
}

}  // namespace cw
