#pragma once

#include "platform/core/component.h"
#include "platform/vehicles/vehicle_camera.h"

namespace cw {
class Button;
}

// The timed truck-and-crane job: the countdown starts on the first press of the mission button.
class Level7 : public cw::Behaviour {
    CW_COMPONENT(Level7, cw::Behaviour)
public:
    cw::Button* missionbtn = nullptr;
    cw::GameObject* TruckTut = nullptr;
    cw::GameObject* CraneTut = nullptr;
    cw::GameObject* MixtureControls = nullptr;
    cw::GameObject* TruckControls = nullptr;
    cw::GameObject* CraneControls = nullptr;
    // Found in the scene at start.
    cw::VehicleCamera* vehicleCamera = nullptr;
    cw::GameObject* Crane = nullptr;
    cw::GameObject* WellDoneText = nullptr;

    void Start() override;
    void LateStart();
};
