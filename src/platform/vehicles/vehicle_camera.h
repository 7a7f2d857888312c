#pragma once

#include "platform/camera/follow_view.h"

namespace cw {

class WheeledVehicle;

// The vehicle package's chase camera: a follow view behind and above a wheeled vehicle (or any
// object set by SetFollowTarget), easing after its position and heading.
class VehicleCamera : public FollowView {
    CW_COMPONENT(VehicleCamera, FollowView)
public:
    WheeledVehicle* target = nullptr;

    // Chase this vehicle; `follow` is cleared so the vehicle is what the view frames.
    void SetTarget(WheeledVehicle* vehicle);

protected:
    const Transform* followed() const override;
};

}  // namespace cw
