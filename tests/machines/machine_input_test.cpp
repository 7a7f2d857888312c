/*
 * Checks the helpers that the machine controls build on: one cuts an axis value to a whole-number
 * state, one reads an Euler angle as a signed angle, and one turns a joint by a step unless it's
 * at its limit. The last tests join them, feeding the signed angle of a real joint back into the
 * step.
 */
#include "machines/machine_input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/world.h"
#include "platform/input/axes.h"

using namespace machine_input;

namespace {

TEST(MachineInput, AxisStateTruncatesTowardZero) {
    // Converting NaN to int is undefined in C++, so the last row pins it to 0 and a bare cast
    // wouldn't be enough.
    const std::pair<float, int> cases[] = {
        {0.99f, 0}, {1.0f, 1}, {-0.99f, 0}, {-1.0f, -1},
        {0.0f, 0},  {1.5f, 1}, {-1.2f, -1}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const auto& [value, state] : cases) EXPECT_EQ(AxisState(value), state) << value;
}

TEST(MachineInput, ReadAxisStateReadsTheNamedAxisRaw) {
    cw::World world;
    cw::TouchInput::SetAxis("ExcvatorArm", -1);
    cw::TouchInput::SetAxis("ExcvatorHand", 0.99f);
    EXPECT_EQ(ReadAxisState("ExcvatorArm"), -1);
    EXPECT_EQ(ReadAxisState("ExcvatorHand"), 0);
    EXPECT_EQ(ReadAxisState("Unset"), 0);
}

TEST(MachineInput, SignedJointAngleMapsIntoMinus180To180) {
    // 180 keeps its sign, and only angles above it lose a full turn: 180.5 - 360 = -179.5.
    const std::pair<float, float> cases[] = {{350, -10}, {180, 180}, {180.5f, -179.5f},
                                             {0, 0},     {90, 90},   {359.9f, -0.1f}};
    for (const auto& [euler, signedAngle] : cases)
        EXPECT_NEAR(SignedJointAngle(euler), signedAngle, 1e-4) << euler;
}

TEST(MachineInput, SignedJointAngleReadsTheChosenComponent) {
    cw::World world;
    cw::Transform* joint = world.CreateObject("Boom")->transform();
    joint->setLocalEulerAngles({-20, 0, 30});
    EXPECT_NEAR(SignedJointAngle(*joint, JointAxis::X), -20, 1e-3);
    EXPECT_NEAR(SignedJointAngle(*joint, JointAxis::Y), 0, 1e-3);
    EXPECT_NEAR(SignedJointAngle(*joint, JointAxis::Z), 30, 1e-3);
}

class JointStep : public ::testing::Test {
protected:
    JointStep() { joint = world.CreateObject("Arm")->transform(); }
    float angle() const { return SignedJointAngle(*joint, JointAxis::Z); }
    // One physics step of a joint read and stepped about Z within -30..30, 0.4° a step.
    bool stepOnce(int state) {
        // The angle is read before the joint turns, so the limit is judged on the old pose; the
        // result tells whether it moved.
        return LimitedJointStep(*joint, state, angle(), -30, 30, {0, 0, 0.4f});
    }
    cw::World world;
    cw::Transform* joint = nullptr;
};

TEST_F(JointStep, StepsOncePastTheLimitThenStopsButStillGoesBack) {
    // 29.99 is inside the limit, so the step goes through to 30.39; the way back ends at 29.99.
    joint->setLocalEulerAngles({0, 0, 30 - 0.01f});
    EXPECT_TRUE(stepOnce(1));
    EXPECT_NEAR(angle(), 30.39f, 1e-3);
    EXPECT_FALSE(stepOnce(1));
    EXPECT_NEAR(angle(), 30.39f, 1e-3);
    EXPECT_TRUE(stepOnce(-1));
    EXPECT_NEAR(angle(), 29.99f, 1e-3);
}

TEST_F(JointStep, AngleExactlyAtALimitIsRefusedTowardIt) {
    joint->setLocalEulerAngles({0, 0, 30});
    // The angle is passed as a literal 30, because one read back from the pose could be off by
    // rounding and miss the exact boundary.
    EXPECT_FALSE(LimitedJointStep(*joint, 1, 30, -30, 30, {0, 0, 0.4f}));
    joint->setLocalEulerAngles({0, 0, -30});
    EXPECT_FALSE(LimitedJointStep(*joint, -1, -30, -30, 30, {0, 0, 0.4f}));
    EXPECT_FALSE(stepOnce(0));
    EXPECT_NEAR(angle(), -30, 1e-3);
}

TEST_F(JointStep, NegativeSideReadsThroughTheWrap) {
    // Stepping down from 0 goes to 359.6 as the engine reports it, which reads as -0.4.
    joint->setLocalEulerAngles({0, 0, 0});
    EXPECT_TRUE(stepOnce(-1));
    EXPECT_NEAR(joint->localEulerAngles().z, 359.6f, 1e-3);
    EXPECT_NEAR(angle(), -0.4f, 1e-3);
}

}  // namespace
