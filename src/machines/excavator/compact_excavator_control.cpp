/*
 * Reads four axis states each physics step, then steps boom, stick and bucket in that order
 * through the shared joint helpers. Each angle is read just before its limit test, and the member
 * angle carries the latest reading out. A joint whose transform is unset is skipped, so the others
 * still respond to their own commands.
 */
#include "machines/excavator/compact_excavator_control.h"

#include "machines/excavator/boom_hand_over.h"
#include "machines/machine_input.h"
#include "platform/audio/audio_source.h"
#include "platform/core/transform.h"

using namespace machine_input;

void CompactExcavatorControl::FixedUpdate() {
    StateBody = ReadAxisState("ExcvatorBody");
    StateLBow = ReadAxisState("ExcvatorArm");
    StateArm = ReadAxisState("ExcvatorForeArm");
    StateHand = ReadAxisState("ExcvatorHand");

    // The initialiser is positional and must follow the field order of BoomAndStick, each minimum
    // before its maximum. It is rebuilt every step, so a changed limit or step size applies from
    // the next physics step.
    const BoomAndStick boomAndStick{lBow,    arm,    JointAxis::X, minLBow,
                                    maxLBow, minArm, maxArm,       value};
    boomAndStick.BoomCommand(StateLBow, angle);
    boomAndStick.StickCommand(StateArm, angle);
    if (hand) {
        angle = SignedJointAngle(*hand, JointAxis::Z);
        LimitedJointStep(*hand, StateHand, angle, minHand, maxHand, BucketStep(value));
    }
}

cw::Vec3 CompactExcavatorControl::BucketStep(const cw::Vec3& value) {
    // A value of (0.5, 0, 0) becomes (0, 0, 1), and (0, 0, 0.5) becomes (0, 0, 1) as well. When Z
    // is set the whole vector is doubled, including X and Y.
    if (value.z != 0) return 2.0f * value;
    return {0, 0, 2.0f * value.x};
}

CW_REFLECT(CompactExcavatorControl, "CompactExcavatorControl") {
    r.field("lBow", &CompactExcavatorControl::lBow)
        .field("arm", &CompactExcavatorControl::arm)
        .field("hand", &CompactExcavatorControl::hand)
        .field("minLBow", &CompactExcavatorControl::minLBow)
        .field("maxLBow", &CompactExcavatorControl::maxLBow)
        .field("minArm", &CompactExcavatorControl::minArm)
        .field("maxArm", &CompactExcavatorControl::maxArm)
        .field("minHand", &CompactExcavatorControl::minHand)
        .field("maxHand", &CompactExcavatorControl::maxHand)
        .field("StateBody", &CompactExcavatorControl::StateBody)
        .field("StateLBow", &CompactExcavatorControl::StateLBow)
        .field("StateArm", &CompactExcavatorControl::StateArm)
        .field("StateHand", &CompactExcavatorControl::StateHand)
        .field("value", &CompactExcavatorControl::value)
        .field("bodyvalue", &CompactExcavatorControl::bodyvalue)
        .field("angle", &CompactExcavatorControl::angle)
        .field("projector", &CompactExcavatorControl::projector)
        .field("pos", &CompactExcavatorControl::pos)
        .field("bodyClip", &CompactExcavatorControl::bodyClip)
        .field("audBody", &CompactExcavatorControl::audBody)
        .field("handObj", &CompactExcavatorControl::handObj)
        .field("pickObject", &CompactExcavatorControl::pickObject)
        .field("objPosition", &CompactExcavatorControl::objPosition)
        .field("pickParent", &CompactExcavatorControl::pickParent);
}
