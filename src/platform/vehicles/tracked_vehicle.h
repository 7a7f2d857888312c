#pragma once

#include "platform/core/component.h"
#include "platform/vehicles/static_event.h"

namespace cw {

// A tracked machine (dozer, tank) driven differentially: gas and brake set the track speed
// forward and back, steer turns it on the spot or while moving. It drives the Rigidbody on its
// object toward the commanded speed and yaw rate every physics step, so it climbs and collides
// like any body. Inputs are written by whoever drives it.
class TrackedVehicle : public Behaviour {
    CW_COMPONENT(TrackedVehicle, Behaviour)
public:
    // Raised when a tracked vehicle of `world` starts, so a driver that looked for vehicles
    // before its level was shown can find it.
    static StaticEvent<TrackedVehicle&>& Spawned(World& world);

    bool canControl = true;
    float gasInput = 0;    // 0..1
    float brakeInput = 0;  // 0..1, reverses
    float steerInput = 0;  // -1..1, positive turns toward +X

    float maxSpeed = 4;  // m/s forward
    float maxReverseSpeed = 2;
    float acceleration = 3;  // m/s²
    float turnRate = 30;     // degrees per second at full steer
    // The hull's own direction that its tracks drive forward along (a machine modelled facing
    // +X runs along (1, 0, 0)); it lies level in the hull's frame.
    Vec3 driveAxis{0, 0, 1};

    // Forward speed in m/s.
    float speed() const;
    // The drive axis in the world.
    Vec3 forward() const;
    void Start() override;
    void FixedUpdate() override;
};

}  // namespace cw
