#include "levels/roller_collider.h"

#include "game/tags.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/physics/collider.h"
#include "platform/tween/tween.h"

void RollerCollider::OnTriggerEnter(cw::Collider& other) {
    cw::GameObject* patch = other.gameObject();
    if (!patch || !patch->CompareTag(game_tags::BajriPatches)) return;
    if (patch->transform()->childCount() == 0) return;
    cw::Transform* cement = patch->transform()->GetChild(0);
    // The tween ends with the cement, which goes with its patch, so neither pointer outlives it.
    cw::Tween::ScaleLocalAxis(cement, 1, kFlatScaleY, kFlattenSeconds)
        .setOnComplete([cement, patch] {
            cement->gameObject()->SetActive(false);
            if (auto* surface = patch->GetComponent<cw::MeshRenderer>()) surface->setEnabled(true);
        });
}

CW_REFLECT(RollerCollider, "RollerCollider") {}
