#include "machines/truck_crane/truck_crane.h"

#include "machines/crane_hoist.h"
#include "machines/machine_input.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/rope/rope.h"

using machine_input::JointAxis;

void MobileCran::Start() {
    if (cranRod) rodsize = cranRod->transform()->localScale();
}

void MobileCran::FixedUpdate() {
    if (rope && !rope->activeInHierarchy() && controls && controls->activeInHierarchy())
        rope->SetActive(true);

    StateBody = machine_input::ReadAxisState(bodycontroll);
    StateLBow = machine_input::ReadAxisState(RopeTrollycontroll);
    StateRope = machine_input::ReadAxisState(ropecontroll);

    if (rope && position) rope->transform()->setPosition(position->position());
    if (body) {
        angle = machine_input::SignedJointAngle(*body, JointAxis::Y);
        machine_input::LimitedJointStep(*body, StateBody, angle, minBody, maxBody,
                                        cw::Vec3(0, 0.4f, 0));
    }
    if (cranRod) {
        cw::Transform* rod = cranRod->transform();
        cw::Vec3 s = rod->localScale();
        currentsize = s.y;
        if (StateLBow == -1 && currentsize > minrod) s.y -= kRodStep;
        else if (StateLBow == 1 && currentsize < maxrod) s.y += kRodStep;
        rod->setLocalScale(s);
    }
    crane_hoist::HoistStep(StateRope, cw::Time::deltaTime(), RopeExtensionSpeed, RopeShortenSpeed,
                           m_fRopeExtension, Rope);
}

CW_REFLECT(MobileCran, "MobileCran") {
    using C = MobileCran;
    r.field("body", &C::body)
        .field("minBody", &C::minBody)
        .field("maxBody", &C::maxBody)
        .field("cranRod", &C::cranRod)
        .field("minrod", &C::minrod)
        .field("maxrod", &C::maxrod)
        .field("currentsize", &C::currentsize)
        .field("rodsize", &C::rodsize)
        .field("rope", &C::rope)
        .field("controls", &C::controls)
        .field("position", &C::position)
        .field("StateBody", &C::StateBody)
        .field("StateLBow", &C::StateLBow)
        .field("StateRope", &C::StateRope)
        .field("bodycontroll", &C::bodycontroll)
        .field("RopeTrollycontroll", &C::RopeTrollycontroll)
        .field("ropecontroll", &C::ropecontroll)
        .field("Rope", &C::Rope)
        .field("RopeExtensionSpeed", &C::RopeExtensionSpeed)
        .field("RopeShortenSpeed", &C::RopeShortenSpeed)
        .field("m_fRopeExtension", &C::m_fRopeExtension)
        .field("angle", &C::angle)
        .field("lBow", &C::lBow)
        .field("projector", &C::projector)
        .field("minLBow", &C::minLBow)
        .field("maxLBow", &C::maxLBow)
        .field("yAxis", &C::yAxis)
        .field("bodyClip", &C::bodyClip)
        .field("audBody", &C::audBody);
}
