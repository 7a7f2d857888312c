/*
 * Turns three named axes into steps of the house, boom and stick. FixedUpdate first stores the
 * axis states, then builds a small table of joints and runs the same read, test and step sequence
 * over its rows. The rows are independent of each other, so a joint that is unset or at its limit
 * does not affect the rest.
 */
#include "machines/excavator/excavator_cutter_control.h"

#include "machines/machine_input.h"
#include "platform/audio/audio_source.h"
#include "platform/core/transform.h"

using namespace machine_input;

void ExcavatorCutterControl::FixedUpdate() {
    // The states must be read before the table is built, because its rows copy them.
    StateBody = ReadAxisState(bodyRot);
    StateLBow = ReadAxisState(arm1);
    StateArm = ReadAxisState(arm2);

    struct Joint {
        cw::Transform* joint;
        int state;
        JointAxis axis;
        float min, max;
        // This refers to the member vectors without copying them, which is sound because the table
        // does not outlive the call.
        const cw::Vec3& step;
    };
    // Each row pairs a joint with the axis its limits are tested on, so the step vector should
    // turn about that same axis. The last row with a joint decides what angle holds afterwards.
    const Joint joints[] = {{body, StateBody, JointAxis::Y, minBody, maxBody, bodyvalue},
                            {lBow, StateLBow, JointAxis::Z, minLBow, maxLBow, value},
                            {arm, StateArm, JointAxis::Z, minArm, maxArm, value}};
    for (const Joint& j : joints) {
        if (!j.joint) continue;
        angle = SignedJointAngle(*j.joint, j.axis);
        // The returned result is dropped on purpose of the independent rows: with maxLBow 30 and
        // the boom at 30, state 1 moves nothing, and the stick still obeys only its own axis.
        LimitedJointStep(*j.joint, j.state, angle, j.min, j.max, j.step);
    }
}

CW_REFLECT(ExcavatorCutterControl, "ExcavatorCutterControl") {
    r.field("body", &ExcavatorCutterControl::body)
        .field("lBow", &ExcavatorCutterControl::lBow)
        .field("arm", &ExcavatorCutterControl::arm)
        .field("minBody", &ExcavatorCutterControl::minBody)
        .field("maxBody", &ExcavatorCutterControl::maxBody)
        .field("minLBow", &ExcavatorCutterControl::minLBow)
        .field("maxLBow", &ExcavatorCutterControl::maxLBow)
        .field("minArm", &ExcavatorCutterControl::minArm)
        .field("maxArm", &ExcavatorCutterControl::maxArm)
        .field("minHand", &ExcavatorCutterControl::minHand)
        .field("maxHand", &ExcavatorCutterControl::maxHand)
        .field("StateBody", &ExcavatorCutterControl::StateBody)
        .field("StateLBow", &ExcavatorCutterControl::StateLBow)
        .field("StateArm", &ExcavatorCutterControl::StateArm)
        .field("value", &ExcavatorCutterControl::value)
        .field("bodyvalue", &ExcavatorCutterControl::bodyvalue)
        .field("angle", &ExcavatorCutterControl::angle)
        .field("projector", &ExcavatorCutterControl::projector)
        .field("pos", &ExcavatorCutterControl::pos)
        .field("bodyRot", &ExcavatorCutterControl::bodyRot)
        .field("arm1", &ExcavatorCutterControl::arm1)
        .field("arm2", &ExcavatorCutterControl::arm2)
        .field("bodyClip", &ExcavatorCutterControl::bodyClip)
        .field("audBody", &ExcavatorCutterControl::audBody)
        .field("handObj", &ExcavatorCutterControl::handObj)
        .field("pickObject", &ExcavatorCutterControl::pickObject)
        .field("objPosition", &ExcavatorCutterControl::objPosition)
        .field("pickParent", &ExcavatorCutterControl::pickParent);
}
