#pragma once

#include "platform/camera/camera_view.h"
#include "platform/core/math.h"

namespace cw {

// A camera controller that keeps its object at an offset from an anchor transform (in the
// anchor's heading frame) and looks at it. The anchor can be switched at any time; the rig
// then eases over to the new one. A point kept in view moves it back and turns it as far as
// holding that point beside the anchor needs.
class CameraRig : public CameraView {
    CW_COMPONENT(CameraRig, CameraView)
public:
    Transform* anchor = nullptr;
    Vec3 offset{0, 4, -8};
    float followSpeed = 3;  // 1/s; 0 snaps
    bool lookAtAnchor = true;

    void SetAnchor(Transform* newAnchor) { anchor = newAnchor; }

protected:
    bool Place(float dt, bool cut) override;
};

}  // namespace cw
