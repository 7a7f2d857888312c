#include "machines/mobile_crane/mobile_crane.h"

#include "machines/crane_hoist.h"
#include "machines/machine_input.h"
#include "platform/audio/audio_source.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/rope/rope.h"

using machine_input::JointAxis;

void MobileCrane::FixedUpdate() {
    if (!control) return;
    if (position && projector) projector->setPosition(position->position());

    StateBody = machine_input::ReadAxisState(bodycontroll);
    StateLBow = machine_input::ReadAxisState(LBowRotation);
    StateRope = machine_input::ReadAxisState(ropecontroll);
    StateArm = machine_input::ReadAxisState(ArmEx);

    if (body) {
        angle = machine_input::SignedJointAngle(*body, JointAxis::Y);
        machine_input::LimitedJointStep(*body, StateBody, angle, minBody, maxBody, speedY);
    }
    if (lBow) {
        angle = machine_input::SignedJointAngle(*lBow, JointAxis::X);
        machine_input::LimitedJointStep(*lBow, StateLBow, angle, minLBow, maxLBow, speedX);
    }
    telescope();
    crane_hoist::HoistStep(StateRope, cw::Time::deltaTime(), RopeExtensionSpeed, RopeShortenSpeed,
                           m_fRopeExtension, Rope);
}

void MobileCrane::telescope() {
    // One section a step, the outer one first on the way out and the inner one first on the way
    // back, as nested sections run.
    auto move = [](cw::Transform* section, const cw::Vec3& by) {
        section->setLocalPosition(section->localPosition() + by);
    };
    if (StateArm == 1) {
        if (arm2 && arm2->localPosition().z > maxArmEx) move(arm2, -armspeed);
        else if (arm3 && arm3->localPosition().z > maxArmEx) move(arm3, -armspeed);
    } else if (StateArm == -1) {
        if (arm3 && arm3->localPosition().z < minArmEx) move(arm3, armspeed);
        else if (arm2 && arm2->localPosition().z < minArmEx) move(arm2, armspeed);
    }
}

CW_REFLECT(MobileCrane, "MobileCrane") {
    using C = MobileCrane;
    r.field("control", &C::control)
        .field("body", &C::body)
        .field("lBow", &C::lBow)
        .field("arm2", &C::arm2)
        .field("arm3", &C::arm3)
        .field("minBody", &C::minBody)
        .field("maxBody", &C::maxBody)
        .field("minLBow", &C::minLBow)
        .field("maxLBow", &C::maxLBow)
        .field("maxArmEx", &C::maxArmEx)
        .field("minArmEx", &C::minArmEx)
        .field("speedY", &C::speedY)
        .field("speedX", &C::speedX)
        .field("armspeed", &C::armspeed)
        .field("StateBody", &C::StateBody)
        .field("StateLBow", &C::StateLBow)
        .field("StateRope", &C::StateRope)
        .field("StateArm", &C::StateArm)
        .field("bodycontroll", &C::bodycontroll)
        .field("LBowRotation", &C::LBowRotation)
        .field("ropecontroll", &C::ropecontroll)
        .field("ArmEx", &C::ArmEx)
        .field("Rope", &C::Rope)
        .field("RopeExtensionSpeed", &C::RopeExtensionSpeed)
        .field("RopeShortenSpeed", &C::RopeShortenSpeed)
        .field("m_fRopeExtension", &C::m_fRopeExtension)
        .field("position", &C::position)
        .field("projector", &C::projector)
        .field("angle", &C::angle)
        .field("rope", &C::rope)
        .field("maxrod", &C::maxrod)
        .field("minrod", &C::minrod)
        .field("currentsize", &C::currentsize)
        .field("yAxis", &C::yAxis)
        .field("rodsize", &C::rodsize)
        .field("controls", &C::controls)
        .field("bodyClip", &C::bodyClip)
        .field("audBody", &C::audBody);
}
