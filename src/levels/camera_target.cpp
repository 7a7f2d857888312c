#include "levels/camera_target.h"

#include "levels/rope_delivery_zones.h"
#include "platform/camera/camera_view.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/graphics/camera.h"

using namespace cw;

CW_REFLECT(CameraTarget, "CameraTarget") {
    r.field("targets", &CameraTarget::targets).field("current", &CameraTarget::current);
}

namespace {

bool served(const GameObject& target) {
    const auto* zone = target.GetComponent<RopeDeliveryZone>();
    return zone && zone->deliveries > 0;
}

}  // namespace

void CameraTarget::Update() {
    current = nullptr;
    for (GameObject* t : targets)
        if (t && !t->destroyed() && t->activeInHierarchy() && !served(*t)) {
            current = t;
            break;
        }
    Camera* camera = Camera::Drawing(gameObject()->world());
    if (!current || !camera) return;
    for (CameraView* view : camera->gameObject()->GetComponents<CameraView>())
        view->KeepInView(current->transform()->position());
}
