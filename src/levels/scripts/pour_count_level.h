#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/routine.h"

namespace cw {
class Button;
}

// The cement-mixer level: wins after 300 frames of pouring. Scene data names it by the plain
// "Level1"; the tutorial's script, "Level_1.Level1", is another class (tutorial/tutorial_level.h).
class Level1 : public cw::Behaviour {
    CW_COMPONENT(Level1, cw::Behaviour)
public:
    static constexpr int32_t kPourFrames = 300;

    cw::GameObject* MixtureControls = nullptr;
    cw::GameObject* vehicleCamera = nullptr;
    cw::Button* missionbtn = nullptr;
    int32_t StateBody = 0;
    int32_t UnloadCount = 0;
    cw::GameObject* Mixture = nullptr;
    cw::GameObject* Roof = nullptr;

    void Start() override;
    void Update() override;
    void LateStart();

private:
    cw::Routine completeLater();
};
