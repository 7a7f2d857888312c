#include "levels/camera_target.h"

#include "game/tags.h"
#include "levels/patch_counter.h"
#include "levels/roller_starter.h"
#include "levels/rope_delivery_zones.h"
#include "levels/tutorial/route_hint_triggers.h"
#include "levels/tutorial/truck_parking.h"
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
// open yet or is filled), is not where the job goes now; nor is a point the machine has been to.
bool served(const GameObject& target) {
    const auto* zone = target.GetComponent<RopeDeliveryZone>();
    if (zone && zone->deliveries > 0) return true;
    const auto* routePoint = target.GetComponent<RouteHintTrigger>();
    if (routePoint && routePoint->reached) return true;
    const auto* bay = target.GetComponent<Level_1::TruckParking>();
    if (bay && bay->handedOver) return true;
    const auto* runStart = target.GetComponent<RollerStarter>();
    if (runStart && runStart->tookOver) return true;
    // A rolled patch's cement is hidden again: it stays done.
    if (target.CompareTag(game_tags::BajriPatches) &&
        (CementShows(target) || PatchFinished(target)))
        return true;
    const Transform* parent = target.transform()->parent();
    if (parent && parent->gameObject()->CompareTag(game_tags::BajriPatches) &&
        PatchFinished(*parent->gameObject()))
        return true;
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
