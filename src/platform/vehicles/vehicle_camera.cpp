/*
 * Chooses what the chase view frames: an explicit follow target wins, then the vehicle unless it
 * is destroyed, and null when there is neither.
 */
#include "platform/vehicles/vehicle_camera.h"

#include "platform/core/game_object.h"
#include "platform/vehicles/wheeled_vehicle.h"

namespace cw {

CW_REFLECT(VehicleCamera, "VehicleCamera") { r.field("target", &VehicleCamera::target); }

void VehicleCamera::SetTarget(WheeledVehicle* vehicle) {
    target = vehicle;
    SetFollowTarget(nullptr);
}

const Transform* VehicleCamera::followed() const {
    if (follow) return follow;
    return target && !target->destroyed() ? target->transform() : nullptr;
}

}  // namespace cw
