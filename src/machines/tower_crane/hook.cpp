#include "machines/tower_crane/hook.h"

#include "game/tags.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"

void Hook::OnCollisionEnter(const cw::Collision& collision) {
    cw::GameObject* other = collision.gameObject;
    if (!other) return;
    cw::Log::Write("Collision with : " + other->name());
    if (!other->CompareTag(game_tags::PickAble)) return;
    cw::Log::Write("Collisio with obj");
    other->transform()->SetParent(transform(), true);
    if (auto* body = other->GetComponent<cw::Rigidbody>()) other->world().Destroy(body);
}

CW_REFLECT(Hook, "Hook") {}
