#pragma once

#include <functional>

namespace cw {
class Transform;
}

// What the driving bridge and the level scripts use of the vehicle packages: per-vehicle flags
// and written driving inputs, the player-vehicle-spawned event, and a follow camera's target.
// A vehicle component takes part by also deriving from the port it serves.
namespace vehicle_ports {

class Wheeled {
public:
    virtual ~Wheeled() = default;
    virtual bool canControl() const = 0;
    virtual bool aiDriven() const = 0;
    // Taken as the driving inputs of the vehicle's own next update.
    virtual void SetInputs(float gas, float brake, float steer, float handbrake, float boost) = 0;
};

class Tracked {
public:
    virtual ~Tracked() = default;
    virtual bool canControl() const = 0;
    virtual void SetInputs(float gas, float brake, float steer) = 0;
};

class FollowCamera {
public:
    virtual ~FollowCamera() = default;
    virtual void SetFollowTarget(cw::Transform* target) = 0;
};

// The static player-vehicle-spawned event.
using SpawnHandler = std::function<void(Wheeled&)>;
int SubscribePlayerVehicleSpawned(SpawnHandler handler);
void UnsubscribePlayerVehicleSpawned(int id);
void RaisePlayerVehicleSpawned(Wheeled& vehicle);

}  // namespace vehicle_ports
