#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/routine.h"

namespace cw {
class VehicleCamera;
}

namespace Level_1 {

// The tutorial's parking bay: the truck driving in ends the truck phase. A well-done message
// shows for two seconds, then the crane's camera and panel take over from the truck's.
class TruckParking : public cw::Behaviour {
    CW_COMPONENT(TruckParking, cw::Behaviour)
public:
    static constexpr float kWellDoneSeconds = 2;

    std::string otherTag = "Loader";
    cw::GameObject* WellDoneText = nullptr;
    cw::GameObject* TruckControls = nullptr;
    cw::GameObject* CraneControls = nullptr;
    // Truck hints that must not linger into the crane phase.
    cw::GameObject* Accelerat = nullptr;
    cw::GameObject* Reverse = nullptr;
    cw::GameObject* Brake = nullptr;
    cw::GameObject* Left = nullptr;
    cw::GameObject* Right = nullptr;
    cw::GameObject* VehicleCamera = nullptr;
    cw::GameObject* rigCamera = nullptr;
    bool handedOver = false;  // the crane's camera and panel have taken over
    // Found in the scene at start; kept for reference only.
    cw::VehicleCamera* vehicleCamera = nullptr;

    void Start() override;
    void OnTriggerEnter(cw::Collider& other) override;

private:
    cw::Routine Gotocrane();
};

}  // namespace Level_1
