#include "levels/set_parent.h"

#include "game/tags.h"
#include "levels/level_report.h"
#include "loads/attach_on_collision_tarvo.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

void SetParent::Start() { rb = child ? child->GetComponent<cw::Rigidbody>() : nullptr; }

void SetParent::OnTriggerEnter(cw::Collider& other) {
    if (!other.gameObject() || !other.gameObject()->CompareTag(game_tags::NonCollidable)) return;
    if (!Parent || !child) return;
    child->transform()->SetParent(Parent->transform(), true);
    StartCoroutine(MakeGameOver());
}

cw::Routine SetParent::MakeGameOver() {
    co_await cw::wait(kHoldSeconds);
    // A rope hook takes the body of the load it carries and gives it back when it lets go, so
    // the hook that still counts the load as its own lets go of it here; the body looked up at
    // start may be gone by now.
    if (child && !child->destroyed()) {
        for (auto* hook : gameObject()->world().FindObjectsOfType<AttachOnCollision_Tarvo>())
            if (hook->picked == child) hook->Detach();
        rb = child->GetComponent<cw::Rigidbody>();
    } else {
        rb = nullptr;
    }
    if (rb) {
        rb->isKinematic = false;
        rb->WakeUp();
    }
    co_await cw::wait(kFallSeconds);
    level_report::GameOver();
}

CW_REFLECT(SetParent, "SetParent") {
    r.field("child", &SetParent::child)
        .field("Parent", &SetParent::Parent)
        .field("rb", &SetParent::rb);
}
