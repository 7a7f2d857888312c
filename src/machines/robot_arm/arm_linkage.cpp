#include "machines/robot_arm/arm_linkage.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "platform/core/transform.h"

CW_REFLECT(ArmLinkage, "ArmLinkage") {
    r.field("turret", &ArmLinkage::turret)
        .field("upperArm", &ArmLinkage::upperArm)
        .field("forearm", &ArmLinkage::forearm)
        .field("gripper", &ArmLinkage::gripper)
        .field("upperLength", &ArmLinkage::upperLength)
        .field("foreLength", &ArmLinkage::foreLength)
        .field("wristHeight", &ArmLinkage::wristHeight);
}

void ArmLinkage::LateUpdate() {
    if (!turret || !upperArm || !forearm || !gripper) return;
    const cw::Vec3 wrist = gripper->position() + cw::Vec3(0, wristHeight, 0);
    // Turret: yaw in its parent's frame toward the wrist.
    cw::Transform* base = turret->parent();
    const cw::Vec3 inBase = base ? base->InverseTransformPoint(wrist) : wrist;
    const cw::Vec3 fromTurret = inBase - turret->localPosition();
    const float yaw = glm::degrees(std::atan2(fromTurret.x, fromTurret.z));
    turret->setLocalEulerAngles({0, yaw, 0});
    // Shoulder: the plane of the arm, reach and height to the wrist.
    const cw::Vec3 toWrist = turret->InverseTransformPoint(wrist) - upperArm->localPosition();
    const float reach = std::hypot(toWrist.x, toWrist.z);
    const float rise = toWrist.y;
    const float a = upperLength, b = foreLength;
    const float d = std::clamp(std::hypot(reach, rise), std::abs(a - b) + 1e-3f, a + b - 1e-3f);
    const float elevation = std::atan2(rise, reach);
    const float atShoulder =
        std::acos(std::clamp((a * a + d * d - b * b) / (2 * a * d), -1.0f, 1.0f));
    const float atElbow = std::acos(std::clamp((a * a + b * b - d * d) / (2 * a * b), -1.0f, 1.0f));
    // A positive X angle turns +Z down.
    upperArm->setLocalEulerAngles({-glm::degrees(elevation + atShoulder), 0, 0});
    forearm->setLocalEulerAngles({180.0f - glm::degrees(atElbow), 0, 0});
}
