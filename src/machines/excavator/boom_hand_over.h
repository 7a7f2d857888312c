#pragma once

#include "machines/machine_input.h"

// The boom-to-stick hand-over of the full-size and compact excavators: the boom command moves
// the boom while it is inside its limits; once the boom cannot go further that way, the same
// command moves the stick instead (still within the stick's own limits). `angle` receives each
// signed joint angle read, so it holds the last one.
struct BoomAndStick {
    cw::Transform* boom = nullptr;
    cw::Transform* stick = nullptr;
    machine_input::JointAxis axis = machine_input::JointAxis::Z;
    float minBoom = 0, maxBoom = 0, minStick = 0, maxStick = 0;
    cw::Vec3 step{0.0f};

    void BoomCommand(int state, float& angle) const;
    void StickCommand(int state, float& angle) const;
};
