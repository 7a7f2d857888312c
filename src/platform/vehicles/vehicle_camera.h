#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace cw {

class WheeledVehicle;

// A chase camera behind and above a wheeled vehicle (or any object), easing after its position
// and heading.
class VehicleCamera : public Behaviour {
    CW_COMPONENT(VehicleCamera, Behaviour)
public:
    WheeledVehicle* target = nullptr;
    // What the camera chases: the target vehicle's object, or any object set by SetFollowTarget.
    Transform* follow = nullptr;
    float distance = 8;
    float height = 3;
    float positionDamping = 4;  // 1/s; 0 snaps
    float rotationDamping = 3;

    void SetTarget(WheeledVehicle* vehicle);
    void SetFollowTarget(Transform* object);
    void LateUpdate() override;

private:
    bool placed_ = false;
};

}  // namespace cw
