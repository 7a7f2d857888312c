#include "platform/camera/camera_views.h"

#include "platform/camera/camera_view.h"
#include "platform/core/game_object.h"
#include "platform/graphics/camera.h"

namespace cw {

CW_REFLECT(CameraViews, "CameraViews") {
    r.field("current", &CameraViews::current);
    r.op("Next", &CameraViews::Next);
}

CW_REFLECT(CameraSwitch, "CameraSwitch") { r.op("NextView", &CameraSwitch::NextView); }

std::vector<CameraView*> CameraViews::views() const {
    return gameObject()->GetComponents<CameraView>();
}

CameraView* CameraViews::currentView() const {
    const auto all = views();
    return current >= 0 && current < static_cast<int32_t>(all.size()) ? all[current] : nullptr;
}

void CameraViews::apply() {
    const auto all = views();
    if (all.empty()) return;
    const auto n = static_cast<int32_t>(all.size());
    current = ((current % n) + n) % n;  // a start view past the list wraps round, never none
    // Off first, then on, so the one left on sees a single OnEnable and cuts to its pose.
    for (int32_t i = 0; i < n; ++i)
        if (i != current) all[i]->setEnabled(false);
    all[current]->setEnabled(true);
}

void CameraViews::Next() {
    ++current;
    apply();
}

CameraViews* CameraViews::OfDrawingCamera(World& world) {
    Camera* camera = Camera::Drawing(world);
    return camera ? camera->gameObject()->GetComponent<CameraViews>() : nullptr;
}

void CameraSwitch::NextView() {
    if (CameraViews* views = CameraViews::OfDrawingCamera(gameObject()->world())) views->Next();
}

}  // namespace cw
