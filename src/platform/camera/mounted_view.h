#pragma once

#include "platform/camera/camera_view.h"
#include "platform/core/math.h"

namespace cw {

// Rides rigidly on a part (a driver's seat in a cab) at a pose in the part's own axes; with
// `lookAt` it keeps its seat but turns toward that object (a crane driver watching the hook).
class MountedView : public CameraView {
    CW_COMPONENT(MountedView, CameraView)
public:
    Transform* mount = nullptr;
    Vec3 localPosition{0};
    Vec3 localEulerAngles{0};
    Transform* lookAt = nullptr;

protected:
    bool Place(float dt, bool cut) override;
};

}  // namespace cw
