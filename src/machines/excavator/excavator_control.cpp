/*
 * Samples the four control axes, then moves house, boom, stick and bucket in turn, each by at most
 * one step per command. The joint's signed angle is read before each limit test and left in the
 * member angle, so after a full pass it holds the bucket's. BoomAndStick decides whether a boom
 * command goes to the boom or the stick.
 */
#include "machines/excavator/excavator_control.h"

#include "machines/excavator/boom_hand_over.h"
#include "machines/machine_input.h"
#include "platform/audio/audio_source.h"
#include "platform/core/transform.h"

using namespace machine_input;

void ExcavatorControl::FixedUpdate() {
    // This runs before the joints move, so the projector takes the position pos had at the start
    // of this step.
    if (projector && pos) projector->setPosition(pos->position());

    StateBody = ReadAxisState("ExcvatorBody");
    StateLBow = ReadAxisState("ExcvatorArm");
    StateArm = ReadAxisState("ExcvatorForeArm");
    StateHand = ReadAxisState("ExcvatorHand");

    if (body) {
        // The signed angle lets limits straddle zero: a reading of 350 becomes -10, which lies
        // inside limits of -45 and 45.
        angle = SignedJointAngle(*body, JointAxis::Y);
        LimitedJointStep(*body, StateBody, angle, minBody, maxBody, bodyvalue);
    }
    const BoomAndStick boomAndStick{lBow,    arm,    JointAxis::Z, minLBow,
                                    maxLBow, minArm, maxArm,       value};
    boomAndStick.BoomCommand(StateLBow, angle);
    // The stick can step twice in one physics step, once from a boom command handed over and once
    // from its own. StickCommand reads the angle again, so the second step is tested against the
    // moved joint.
    boomAndStick.StickCommand(StateArm, angle);
    if (hand) {
        angle = SignedJointAngle(*hand, JointAxis::Z);
        LimitedJointStep(*hand, StateHand, angle, minHand, maxHand, 2.0f * value);
    }
}

CW_REFLECT(ExcavatorControl, "ExcavatorControl") {
    r.field("body", &ExcavatorControl::body)
        .field("lBow", &ExcavatorControl::lBow)
        .field("arm", &ExcavatorControl::arm)
        .field("hand", &ExcavatorControl::hand)
        .field("minBody", &ExcavatorControl::minBody)
        .field("maxBody", &ExcavatorControl::maxBody)
        .field("minLBow", &ExcavatorControl::minLBow)
        .field("maxLBow", &ExcavatorControl::maxLBow)
        .field("minArm", &ExcavatorControl::minArm)
        .field("maxArm", &ExcavatorControl::maxArm)
        .field("minHand", &ExcavatorControl::minHand)
        .field("maxHand", &ExcavatorControl::maxHand)
        .field("StateBody", &ExcavatorControl::StateBody)
        .field("StateLBow", &ExcavatorControl::StateLBow)
        .field("StateArm", &ExcavatorControl::StateArm)
        .field("StateHand", &ExcavatorControl::StateHand)
        .field("value", &ExcavatorControl::value)
        .field("bodyvalue", &ExcavatorControl::bodyvalue)
        .field("angle", &ExcavatorControl::angle)
        .field("projector", &ExcavatorControl::projector)
        .field("pos", &ExcavatorControl::pos)
        .field("bodyClip", &ExcavatorControl::bodyClip)
        .field("audBody", &ExcavatorControl::audBody)
        .field("handObj", &ExcavatorControl::handObj)
        .field("pickObject", &ExcavatorControl::pickObject)
        .field("objPosition", &ExcavatorControl::objPosition)
        .field("pickParent", &ExcavatorControl::pickParent);
}
