#include "machines/tower_crane/magnet.h"

#include <glm/geometric.hpp>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/physics/rigidbody.h"

void Magnet::Start() {
    trans = transform();
    rb = GetComponent<cw::Rigidbody>();
}

void Magnet::Update() {
    if (!magnet || !trans || !rb) return;
    cw::Vec3 toMagnet = magnet->position() - trans->position();
    if (glm::length(toMagnet) < distance)
        rb->AddForce(cw::Time::smoothDeltaTime() * (forceFactor * toMagnet), cw::ForceMode::Force);
}

CW_REFLECT(Magnet, "Magnet") {
    r.field("magnet", &Magnet::magnet)
        .field("forceFactor", &Magnet::forceFactor)
        .field("distance", &Magnet::distance)
        .field("rb", &Magnet::rb)
        .field("trans", &Magnet::trans)
        .field("tag_hook", &Magnet::tag_hook);
}
