#include "levels/camera_target.h"

#include "levels/rope_delivery_zones.h"
#include "platform/camera/camera_view.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/graphics/camera.h"
#include "platform/physics/collider.h"

using namespace cw;

CW_REFLECT(CameraTarget, "CameraTarget") {
    r.field("targets", &CameraTarget::targets).field("current", &CameraTarget::current);
}

namespace {

// A zone that has taken its load, or whose trigger is switched off (a slot zone that is not
// open yet or is filled), is not where the job goes now.
bool served(const GameObject& target) {
    const auto* zone = target.GetComponent<RopeDeliveryZone>();
    if (zone && zone->deliveries > 0) return true;
    const auto* trigger = target.GetComponent<Collider>();
    return trigger && !trigger->enabled();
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
