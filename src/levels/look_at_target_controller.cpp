#include "levels/look_at_target_controller.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/core/game_object.h"
#include "platform/core/time.h"

void LookAtTargetController::LateUpdate() {
    if (!Target) return;
    const cw::Vec3 toTarget = Target->position() - transform()->position();
    // Standing on the target there is no direction to look in; keep the last one.
    if (glm::dot(toTarget, toTarget) < 1e-10f) return;
    const cw::Quat look = cw::LookRotation(toTarget, cw::Vec3(0, 1, 0));
    if (!smooth) {
        transform()->setRotation(look);
        return;
    }
    const float share = std::clamp(cw::Time::deltaTime() * damping, 0.0f, 1.0f);
    transform()->setRotation(glm::slerp(transform()->rotation(), look, share));
}

CW_REFLECT(LookAtTargetController, "LookAtTargetController") {
    r.field("Target", &LookAtTargetController::Target)
        .field("smooth", &LookAtTargetController::smooth)
        .field("damping", &LookAtTargetController::damping);
}
