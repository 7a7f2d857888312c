#include "platform/camera/camera_view.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/graphics/camera.h"
#include "platform/ui/ui_system.h"

namespace cw {

CW_REFLECT(CameraView, "CameraView") { r.field("label", &CameraView::label); }

Lens CameraView::lens() const {
    Lens l;
    if (const Camera* camera = gameObject()->GetComponent<Camera>())
        l.verticalFov = camera->fieldOfView;
    const Vec2 screen = gameObject()->world().GetSystem<UiSystem>().screenSize();
    if (screen.x > 0 && screen.y > 0) l.aspect = screen.x / screen.y;
    return l;
}

void CameraView::KeepInView(const Vec3& point) {
    // Farther than any target moves in one frame: this is another target.
    constexpr float kJump = 2;
    if (lastKept_ && glm::length(point - *lastKept_) > kJump) CutNext();
    keep_ = lastKept_ = point;
}

void CameraView::LateUpdate() {
    if (Place(Time::deltaTime(), cut_)) cut_ = false;
    keep_.reset();
}

}  // namespace cw
