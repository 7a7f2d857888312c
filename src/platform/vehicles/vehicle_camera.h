#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace cw {

class WheeledVehicle;

// A chase camera behind and above a wheeled vehicle, easing after its position and heading.
class VehicleCamera : public Behaviour {
    CW_COMPONENT(VehicleCamera, Behaviour)
public:
    WheeledVehicle* target = nullptr;
    float distance = 8;
    float height = 3;
    float positionDamping = 4;  // 1/s; 0 snaps
    float rotationDamping = 3;

    void SetTarget(WheeledVehicle* vehicle);
    void LateUpdate() override;

private:
    bool placed_ = false;
};

}  // namespace cw
