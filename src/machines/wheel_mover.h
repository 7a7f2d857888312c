#pragma once

#include "platform/core/component.h"

// Spins a visual part (a wheel, a drum) by a fixed angle every frame.
class WheelMover : public cw::Behaviour {
    CW_COMPONENT(WheelMover, cw::Behaviour)
public:
    float turnSpeed = 10;  // degrees per frame
    float direction = 1;
    bool X = false;
    bool Y = false;
    bool Z = false;

    void Update() override;
};
