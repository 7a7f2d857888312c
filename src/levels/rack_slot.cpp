#include "levels/rack_slot.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "levels/level_report.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

CW_REFLECT(RackSlot, "RackSlot") {
    r.field("loadTag", &RackSlot::loadTag)
        .field("forks", &RackSlot::forks)
        .field("clearance", &RackSlot::clearance)
        .field("restSpeed", &RackSlot::restSpeed)
        .field("settleTime", &RackSlot::settleTime)
        .field("loads", &RackSlot::loads)
        .field("settled", &RackSlot::settled);
}

namespace {

// The object that carries the entering collider's body: a load's colliders may sit on parts.
cw::GameObject* loadOf(cw::Collider& collider) {
    for (cw::Transform* t = collider.transform(); t; t = t->parent())
        if (t->gameObject()->GetComponent<cw::Rigidbody>()) return t->gameObject();
    return collider.gameObject();
}

}  // namespace

void RackSlot::OnTriggerEnter(cw::Collider& other) {
    cw::GameObject* load = loadOf(other);
    if (!load || !load->CompareTag(loadTag)) return;
    if (std::find(loads.begin(), loads.end(), load) == loads.end()) loads.push_back(load);
}

bool RackSlot::Holds() const {
    const cw::BoxCollider* box = gameObject()->GetComponent<cw::BoxCollider>();
    if (!box) return false;
    for (const cw::GameObject* load : loads) {
        if (!load) continue;
        // By the load's origin, not its colliders' entries and exits: a load of several
        // colliders leaves with one and stays with the others.
        const glm::vec3 local =
            transform()->InverseTransformPoint(load->transform()->position()) - box->center;
        if (glm::any(glm::greaterThan(glm::abs(local), box->size * 0.5f))) continue;
        const cw::Rigidbody* body = load->GetComponent<cw::Rigidbody>();
        if (body && glm::length(body->velocity()) > restSpeed) continue;
        if (forks) {
            glm::vec3 apart = load->transform()->position() - forks->position();
            apart.y = 0;
            if (glm::length(apart) <= clearance) continue;
        }
        return true;
    }
    return false;
}

void RackSlot::Update() {
    if (won_) return;
    settled = Holds() ? settled + cw::Time::deltaTime() : 0;
    if (settled < settleTime) return;
    won_ = true;
    StartCoroutine(level_report::CompleteAfter(2));
}
