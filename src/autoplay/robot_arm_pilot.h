#pragma once

#include <memory>
#include <string>
#include <vector>

#include "autoplay/pilot.h"

namespace autoplay {

// Moves parts with the robot arm's gripper: up to a safe height, over the part, down onto it
// until the gripper holds it, up, over the zone that is shown, down until the zone takes it.
struct RobotArmJob {
    std::string part;
    std::string zone;
};
struct RobotArm {
    std::string gripper;  // the hand RobotArmControl moves
    std::string reach;    // the gripper's parent, in whose frame it moves
    float carry = 0.3f;   // safe height, in the reach frame
    float partTop = 0.24f;
};
std::unique_ptr<Pilot> MakeRobotArmPilot(RobotArm arm, std::vector<RobotArmJob> jobs);

}  // namespace autoplay
