#include "platform/camera/mounted_view.h"

#include "platform/core/game_object.h"

namespace cw {

CW_REFLECT(MountedView, "MountedView") {
    r.field("mount", &MountedView::mount)
        .field("localPosition", &MountedView::localPosition)
        .field("localEulerAngles", &MountedView::localEulerAngles)
        .field("lookAt", &MountedView::lookAt);
}

bool MountedView::Place(float, bool) {
    if (!mount) return false;
    const Vec3 p = mount->TransformPoint(localPosition);
    Quat q = mount->rotation() * EulerToQuat(localEulerAngles);
    if (lookAt && glm::length(lookAt->position() - p) > 1e-4f)
        q = LookRotation(lookAt->position() - p);
    transform()->setPositionAndRotation(p, q);
    return true;
}

}  // namespace cw
