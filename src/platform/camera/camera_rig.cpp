#include "platform/camera/camera_rig.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"

namespace cw {

CW_REFLECT(CameraRig, "CameraRig") {
    r.field("anchor", &CameraRig::anchor)
        .field("offset", &CameraRig::offset)
        .field("followSpeed", &CameraRig::followSpeed)
        .field("lookAtAnchor", &CameraRig::lookAtAnchor);
}

bool CameraRig::Place(float dt, bool cut) {
    if (!anchor || anchor->gameObject()->destroyed()) return false;
    Vec3 flat = anchor->forward();
    flat.y = 0;
    flat = glm::length(flat) > 1e-4f ? glm::normalize(flat) : Vec3(0, 0, 1);
    const Quat heading = LookRotation(flat);
    const Vec3 look = anchor->position();
    Vec3 wanted = look + heading * offset;
    const auto& keep = keptInView();
    float rate = followSpeed;
    if (keep) {
        const Vec3 framed = FramingEye(wanted, look, *keep, lens(), kFramingMargin);
        // Catching up with a kept point that leaves the picture beats the rig's own easing.
        if (framed != wanted && rate > 0) rate = std::max(rate, kFramingDamping);
        wanted = framed;
    }
    // Without a kept point the rig eases from wherever it is, the scene's place for it too; a
    // newly kept point is a cut straight to its framing.
    const Vec3 p = rate > 0 && !(cut && keep)
                       ? glm::mix(transform()->position(), wanted, 1 - std::exp(-rate * dt))
                       : wanted;
    Quat q = transform()->rotation();
    if (lookAtAnchor && glm::length(look - p) > 1e-4f)
        q = keep ? FramingTurn(p, look, *keep, lens(), kFramingMargin) : LookRotation(look - p);
    transform()->setPositionAndRotation(p, q);
    return true;
}

}  // namespace cw
