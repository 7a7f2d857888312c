#include "platform/physics/collider.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/physics_state.h"
#include "platform/physics/physics_world.h"

namespace cw {

CW_REFLECT(Collider, "Collider") {
    r.field("isTrigger", &Collider::isTrigger).field("center", &Collider::center);
}

void Collider::OnActiveChanged(bool active) {
    auto& physics = gameObject()->world().GetSystem<PhysicsWorld>();
    if (active && enabled_) physics.AddCollider(*this);
    else physics.RemoveCollider(*this);
}

void Collider::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // While a scene loads, joining physics waits for the load's activation.
    if (gameObject()->activeInHierarchy() && !destroyed() && !gameObject()->world().IsLoading())
        OnActiveChanged(true);
}

Rigidbody* Collider::attachedRigidbody() const {
    if (state_ && state_->home) return state_->home->rb;
    return gameObject()->GetComponentInParent<Rigidbody>();
}

}  // namespace cw
