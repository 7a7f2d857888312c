#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace cw {
class AudioSource;
}

// The gripper of a robot arm, stepped by local position along y (`Down`..`Up`), z (`Right`..
// `Left`, +1 toward `Right`) and x (`Back`..`Front`) from three axes, and only ever placed
// inside the sphere of `radius` round `point`'s local position.
class RobotArmControl : public cw::Behaviour {
    CW_COMPONENT(RobotArmControl, cw::Behaviour)
public:
    cw::Transform* hand = nullptr;
    cw::Transform* point = nullptr;
    float Up = 0;
    float Down = 0;
    float Left = 0;  // the larger z limit
    float Right = 0;
    float Front = 0;  // the larger x limit
    float Back = 0;
    float speed = 0.1f;  // per physics step
    float radius = 0.5f;
    std::string updown;
    std::string leftright;
    std::string forback;
    int ArmUpDown = 0;
    int ArmLeftRight = 0;
    int ArmForwardBack = 0;
    cw::Vec3 vec{0.0f};
    cw::Asset bodyClip;                  // carried; nothing reads it
    cw::AudioSource* audBody = nullptr;  // carried; nothing reads it
    float angle = 0;                     // carried; nothing reads it
    cw::Vec3 current_pos{0.0f};          // carried; nothing reads it

    // Places the gripper at `candidate` when it lies strictly inside the reach sphere.
    void CheckPos(const cw::Vec3& candidate);
    void FixedUpdate() override;
};
