#pragma once

#include "platform/core/component.h"

// Runs the train along its track: after every frame its path mover is told speed 5 while
// "TrainAcc" is held fully forward and 0 otherwise.
class TrainController : public cw::Behaviour {
    CW_COMPONENT(TrainController, cw::Behaviour)
public:
    static constexpr float kRunSpeed = 5;

    float inpVal = 0;  // axis state of "TrainAcc"

    void LateUpdate() override;
};
