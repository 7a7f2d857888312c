#include "platform/vehicles/vehicle_camera.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/vehicles/wheeled_vehicle.h"

namespace cw {

CW_REFLECT(VehicleCamera, "VehicleCamera") {
    r.field("target", &VehicleCamera::target)
        .field("follow", &VehicleCamera::follow)
        .field("distance", &VehicleCamera::distance)
        .field("height", &VehicleCamera::height)
        .field("positionDamping", &VehicleCamera::positionDamping)
        .field("rotationDamping", &VehicleCamera::rotationDamping);
}

void VehicleCamera::SetTarget(WheeledVehicle* vehicle) {
    target = vehicle;
    follow = nullptr;
    placed_ = false;
}

void VehicleCamera::SetFollowTarget(Transform* object) {
    target = nullptr;
    follow = object;
    placed_ = false;
}

void VehicleCamera::LateUpdate() {
    const Transform* t = follow;
    if (!t && target && !target->destroyed()) t = target->transform();
    if (!t) return;
    // Follow the heading only (yaw), so the view does not roll with the body.
    Vec3 flat = t->forward();
    flat.y = 0;
    flat = glm::length(flat) > 1e-4f ? glm::normalize(flat) : Vec3(0, 0, 1);
    const Vec3 wanted = t->position() - flat * distance + Vec3(0, height, 0);
    const float dt = Time::deltaTime();
    Vec3 p = wanted;
    if (placed_ && positionDamping > 0)
        p = glm::mix(transform()->position(), wanted, 1 - std::exp(-positionDamping * dt));
    const Vec3 look = t->position() + Vec3(0, height * 0.3f, 0) - p;
    Quat q = glm::length(look) > 1e-4f ? LookRotation(look) : transform()->rotation();
    if (placed_ && rotationDamping > 0)
        q = glm::slerp(transform()->rotation(), q, 1 - std::exp(-rotationDamping * dt));
    transform()->setPositionAndRotation(p, q);
    placed_ = true;
}

}  // namespace cw
