#pragma once

#include "platform/core/component.h"
#include "platform/core/routine.h"

// The start point of the roller run: 5 s after the player's vehicle drives in, the cement mixer
// is swapped for the road roller, the run's end is shown and the camera rig follows the roller.
// Every later entry repeats the swap 5 s after it.
class RollerStarter : public cw::Behaviour {
    CW_COMPONENT(RollerStarter, cw::Behaviour)
public:
    static constexpr float kSwapSeconds = 5;

    cw::GameObject* mixture = nullptr;
    cw::GameObject* Roller = nullptr;
    cw::GameObject* End = nullptr;
    cw::GameObject* Camera = nullptr;  // carries the camera rig
    bool tookOver = false;             // the roller has taken over from the mixer

    void Start() override;
    void OnTriggerEnter(cw::Collider& other) override;

private:
    cw::Routine Waiting();
};
