#pragma once

#include <string>
#include <vector>

#include "machines/vehicle_ports.h"
#include "platform/core/component.h"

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
    std::vector<vehicle_ports::Wheeled*> carControllers;
    std::vector<vehicle_ports::Tracked*> TankControllers;

    ~CarControls() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void GetVehicles();
    void OnPlayerVehicleSpawned(vehicle_ports::Wheeled& vehicle);
    void ChangeCamera() {}
    void ChangeController(int /*index*/) {}

    // A component is about to be freed: drop it from the lists.
    void Forget(const cw::Component& component);

private:
    int spawnSubscription_ = 0;
    bool inRoster_ = false;
};
