#pragma once

#include "platform/core/component.h"

// Poses a robot arm's links to reach its gripper, which RobotArmControl moves by position: the
// turret turns about its up axis to face the wrist, the upper arm and forearm (each pointing
// along its local +Z) pitch about their X axes, elbow up, as two links of `upperLength` and
// `foreLength`. The wrist stands `wristHeight` above the gripper. A wrist beyond reach gets
// the arm stretched toward it.
class ArmLinkage : public cw::Behaviour {
    CW_COMPONENT(ArmLinkage, cw::Behaviour)
public:
    cw::Transform* turret = nullptr;
    cw::Transform* upperArm = nullptr;
    cw::Transform* forearm = nullptr;
    cw::Transform* gripper = nullptr;
    float upperLength = 1;
    float foreLength = 1;
    float wristHeight = 0.25f;

    void LateUpdate() override;
};
