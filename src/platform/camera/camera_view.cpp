#include "platform/camera/camera_view.h"

#include "platform/core/time.h"

namespace cw {

CW_REFLECT(CameraView, "CameraView") { r.field("label", &CameraView::label); }

void CameraView::LateUpdate() {
    if (Place(Time::deltaTime(), cut_)) cut_ = false;
}

}  // namespace cw
