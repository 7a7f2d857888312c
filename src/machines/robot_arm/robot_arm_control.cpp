#include "machines/robot_arm/robot_arm_control.h"

#include "machines/machine_input.h"
#include "platform/audio/audio_source.h"
#include "platform/core/transform.h"

void RobotArmControl::CheckPos(const cw::Vec3& candidate) {
    if (!hand || !point) return;
    if (glm::distance(candidate, point->localPosition()) < radius)
        hand->setLocalPosition(candidate);
}

void RobotArmControl::FixedUpdate() {
    ArmUpDown = machine_input::ReadAxisState(updown);
    ArmLeftRight = machine_input::ReadAxisState(leftright);
    ArmForwardBack = machine_input::ReadAxisState(forback);
    if (!hand) return;
    // One working position for the three moves: a move the sphere refuses is still carried
    // into the next test of this step, never into the next step.
    vec = hand->localPosition();
    if (ArmUpDown == 1 && vec.y < Up) vec.y += speed;
    if (ArmUpDown == -1 && vec.y > Down) vec.y -= speed;
    if (ArmUpDown != 0) CheckPos(vec);
    if (ArmLeftRight == 1 && vec.z > Right) vec.z -= speed;
    if (ArmLeftRight == -1 && vec.z < Left) vec.z += speed;
    if (ArmLeftRight != 0) CheckPos(vec);
    if (ArmForwardBack == 1 && vec.x < Front) vec.x += speed;
    if (ArmForwardBack == -1 && vec.x > Back) vec.x -= speed;
    if (ArmForwardBack != 0) CheckPos(vec);
}

CW_REFLECT(RobotArmControl, "RobotArmControl") {
    using C = RobotArmControl;
    r.field("hand", &C::hand)
        .field("point", &C::point)
        .field("Up", &C::Up)
        .field("Down", &C::Down)
        .field("Left", &C::Left)
        .field("Right", &C::Right)
        .field("Front", &C::Front)
        .field("Back", &C::Back)
        .field("speed", &C::speed)
        .field("radius", &C::radius)
        .field("updown", &C::updown)
        .field("leftright", &C::leftright)
        .field("forback", &C::forback)
        .field("ArmUpDown", &C::ArmUpDown)
        .field("ArmLeftRight", &C::ArmLeftRight)
        .field("ArmForwardBack", &C::ArmForwardBack)
        .field("vec", &C::vec)
        .field("bodyClip", &C::bodyClip)
        .field("audBody", &C::audBody)
        .field("angle", &C::angle)
        .field("current_pos", &C::current_pos);
}
