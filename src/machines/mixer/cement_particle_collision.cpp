#include "machines/mixer/cement_particle_collision.h"

#include "game/tags.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

void CementParticleCollision::OnParticleCollision(cw::GameObject& other) {
    if (other.tag() != game_tags::BajriPatches) return;
    if (other.transform()->childCount() == 0) return;
    other.transform()->GetChild(0)->gameObject()->SetActive(true);
}

CW_REFLECT(CementParticleCollision, "CementParticleCollision") {}
