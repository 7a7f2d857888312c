/*
 * Tries the boom first and falls back to the stick at the boom's limit; each joint's angle is read
 * fresh before its test.
 */
#include "machines/excavator/boom_hand_over.h"

using namespace machine_input;

void BoomAndStick::BoomCommand(int state, float& angle) const {
    if (!boom) return;
    angle = SignedJointAngle(*boom, axis);
    if (state == 0) return;
    // With maxBoom 40 and the boom at 40, state 1 goes to the stick, while state -1 still moves
    // the boom.
    const bool boomCanMove = state == 1 ? angle < maxBoom : minBoom < angle;
    if (boomCanMove) {
        LimitedJointStep(*boom, state, angle, minBoom, maxBoom, step);
        return;
    }
    StickCommand(state, angle);
}

void BoomAndStick::StickCommand(int state, float& angle) const {
    if (!stick) return;
    angle = SignedJointAngle(*stick, axis);
    LimitedJointStep(*stick, state, angle, minStick, maxStick, step);
}
