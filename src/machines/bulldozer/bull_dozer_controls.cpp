#include "machines/bulldozer/bull_dozer_controls.h"

#include "machines/machine_input.h"
#include "platform/audio/audio_source.h"
#include "platform/core/transform.h"

using machine_input::JointAxis;

void BullDozerControls::FixedUpdate() {
    StateArm = machine_input::ReadAxisState("BulldozerArm");
    StateHand = machine_input::ReadAxisState("BulldozerHand");
    if (arm) {
        angle = machine_input::SignedJointAngle(*arm, JointAxis::X);
        // Reversed: the arm's limited step runs with the opposite state.
        machine_input::LimitedJointStep(*arm, -StateArm, angle, minArm, maxArm, value);
    }
    if (hand) {
        angle = machine_input::SignedJointAngle(*hand, JointAxis::X);
        machine_input::LimitedJointStep(*hand, StateHand, angle, minHand, maxHand, value);
    }
}

CW_REFLECT(BullDozerControls, "BullDozerControls") {
    using C = BullDozerControls;
    r.field("arm", &C::arm)
        .field("hand", &C::hand)
        .field("minArm", &C::minArm)
        .field("maxArm", &C::maxArm)
        .field("minHand", &C::minHand)
        .field("maxHand", &C::maxHand)
        .field("StateArm", &C::StateArm)
        .field("StateHand", &C::StateHand)
        .field("value", &C::value)
        .field("angle", &C::angle)
        .field("bodyClip", &C::bodyClip)
        .field("audBody", &C::audBody);
}
