#include "levels/set_parent.h"

#include "game/tags.h"
#include "levels/level_report.h"
#include "platform/core/game_object.h"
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
