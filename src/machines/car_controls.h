#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/vehicles/tracked_vehicle.h"
#include "platform/vehicles/wheeled_vehicle.h"

// Forwards the driving axes once a frame to every drivable wheeled and tracked vehicle found in
// the loaded level.
class CarControls : public cw::Behaviour {
    CW_COMPONENT(CarControls, cw::Behaviour)
public:
    static CarControls* instance;

    // Axis names, set in the scene.
    std::string steer;
    std::string gas_brake;
    std::string handbrake;

    float gasInput = 0;
    float brakeInput = 0;
    float steerInput = 0;
    float steeringWheelInput = 0;
    float handbrakeInput = 0;
    float NOSInput = 1;
    float gyroInput = 0;

    // Result of the last scan; an entry whose vehicle has been destroyed since is null.
    std::vector<cw::WheeledVehicle*> carControllers;
    std::vector<cw::TrackedVehicle*> TankControllers;

    ~CarControls() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void GetVehicles();
    void OnPlayerVehicleSpawned(cw::WheeledVehicle& vehicle);
    void ChangeCamera() {}
    void ChangeController(int /*index*/) {}

    // A component is about to be freed: drop it from the lists.
    void Forget(const cw::Component& component);

private:
    bool inRoster_ = false;
};
