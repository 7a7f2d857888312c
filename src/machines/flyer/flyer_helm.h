#pragma once

#include <string>

#include "platform/core/component.h"

namespace cw {
class Rigidbody;
}

// The flyer's helm beside its thrusters (SpaceShipControls pushes it forward): each physics
// step it turns the craft about the vertical at `turnRate` degrees a second toward the `steer`
// axis state (+1 to the right) and lifts or lowers it with `climb` m/s² at the `lift` axis
// state. The craft keeps level: its body is locked against pitch and roll in the scene.
class FlyerHelm : public cw::Behaviour {
    CW_COMPONENT(FlyerHelm, cw::Behaviour)
public:
    std::string steer = "Steer";
    std::string lift = "Vertical";
    cw::Rigidbody* rb = nullptr;
    float turnRate = 60;
    float climb = 6;
    int StateSteer = 0;
    int StateLift = 0;

    void FixedUpdate() override;
};
