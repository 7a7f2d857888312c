#pragma once

#include "platform/core/component.h"

namespace cw {
class Button;
}

namespace Level_4 {

// A crane job whose countdown starts on the first press of the mission button. Scene data names
// it "Level_4.Level4"; the plain "Level4" only shows a panel (panel_levels.h).
class Level4 : public cw::Behaviour {
    CW_COMPONENT(Level4, cw::Behaviour)
public:
    cw::Button* missionbtn = nullptr;
    cw::GameObject* VehicleCamera = nullptr;
    cw::GameObject* TruckTut = nullptr;
    cw::GameObject* CraneTut = nullptr;
    cw::GameObject* TruckControls = nullptr;
    cw::GameObject* CraneControls = nullptr;
    cw::GameObject* WellDoneText = nullptr;
    cw::GameObject* MixtureController = nullptr;

    void Start() override;
    void LateStart();
};

}  // namespace Level_4
