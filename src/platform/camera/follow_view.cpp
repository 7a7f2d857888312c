#include "platform/camera/follow_view.h"

#include <algorithm>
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
    Vec3 wanted = t->position() - ahead * distance + right * side + Vec3(0, height, 0);
    const Vec3 lookAt = t->position() + Vec3(0, lookHeight, 0);
    const auto& keep = keptInView();
    const Lens framing = keep ? lens() : Lens{};
    // A kept point that leaves the picture is caught up with faster than the view's own easing,
    // so a new target off to one side is in the frame within a moment of being named.
    float moveRate = positionDamping, turnRate = rotationDamping;
    if (keep) {
        const Vec3 framed = FramingEye(wanted, lookAt, *keep, framing, kFramingMargin);
        if (framed != wanted && moveRate > 0) moveRate = std::max(moveRate, kFramingDamping);
        wanted = framed;
    }
    Vec3 p = wanted;
    if (!cut && moveRate > 0) p = glm::mix(lastPosition_, wanted, 1 - std::exp(-moveRate * dt));
    const Vec3 look = lookAt - p;
    Quat q = glm::length(look) > 1e-4f ? LookRotation(look) : lastRotation_;
    if (keep && glm::length(look) > 1e-4f) {
        const Quat framed = FramingTurn(p, lookAt, *keep, framing, kFramingMargin);
        if (framed != q && turnRate > 0) turnRate = std::max(turnRate, kFramingDamping);
        q = framed;
    }
    if (!cut && turnRate > 0) q = glm::slerp(lastRotation_, q, 1 - std::exp(-turnRate * dt));
    transform()->setPositionAndRotation(p, q);
    lastPosition_ = p;
    lastRotation_ = q;
    return true;
}

}  // namespace cw
