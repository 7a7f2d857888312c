#include "platform/camera/camera_rig.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace cw {

CW_REFLECT(CameraRig, "CameraRig") {
    r.field("anchor", &CameraRig::anchor)
        .field("offset", &CameraRig::offset)
        .field("followSpeed", &CameraRig::followSpeed)
        .field("lookAtAnchor", &CameraRig::lookAtAnchor);
}

void CameraRig::LateUpdate() {
    if (!anchor || anchor->gameObject()->destroyed()) return;
    Vec3 flat = anchor->forward();
    flat.y = 0;
    flat = glm::length(flat) > 1e-4f ? glm::normalize(flat) : Vec3(0, 0, 1);
    const Quat heading = LookRotation(flat);
    const Vec3 wanted = anchor->position() + heading * offset;
    const float k = followSpeed > 0 ? 1 - std::exp(-followSpeed * Time::deltaTime()) : 1.0f;
    const Vec3 p = glm::mix(transform()->position(), wanted, k);
    Quat q = transform()->rotation();
    if (lookAtAnchor && glm::length(anchor->position() - p) > 1e-4f)
        q = LookRotation(anchor->position() - p);
    transform()->setPositionAndRotation(p, q);
}

}  // namespace cw
