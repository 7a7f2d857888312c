#include <gtest/gtest.h>

#include "machines/machine_input.h"
#include "machines/mobile_crane/mobile_crane.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/input/axes.h"
#include "platform/physics/rigidbody.h"
#include "platform/rope/rope.h"

using machine_input::JointAxis;
using machine_input::SignedJointAngle;

namespace {

constexpr double kStep = 0.02;  // one physics step a frame

// A mobile crane built in code: slewing limits -90..90, luffing 0..60, telescopic sections
// travelling from z 0 (in) to z -2 (out), each nested in the one before.
class MobileCraneRig : public ::testing::Test {
protected:
    MobileCraneRig() {
        cw::GameObject* root = world.CreateObject("Crane");
        body = world.CreateObject("Body", root->transform())->transform();
        boom = world.CreateObject("Boom", body)->transform();
        arm2 = world.CreateObject("Arm2", boom)->transform();
        arm3 = world.CreateObject("Arm3", arm2)->transform();
        tip = world.CreateObject("Tip", arm3)->transform();
        tip->setLocalPosition({0, 0, -6});
        marker = world.CreateObject("Marker")->transform();
        crane = root->AddComponent<MobileCrane>();
        crane->control = true;
        crane->body = body;
        crane->lBow = boom;
        crane->arm2 = arm2;
        crane->arm3 = arm3;
        crane->minBody = -90;
        crane->maxBody = 90;
        crane->minLBow = 0;
        crane->maxLBow = 60;
        crane->maxArmEx = -2;
        crane->minArmEx = 0;
        crane->bodycontroll = "CraneBody";
        crane->LBowRotation = "CraneBoom";
        crane->ropecontroll = "Rope";
        crane->ArmEx = "CraneArm";
        crane->RopeExtensionSpeed = 2;
        crane->RopeShortenSpeed = 0.5f;
        crane->position = tip;
        crane->projector = marker;
    }
    void hold(const char* axis, float value, int steps) {
        cw::TouchInput::SetAxis(axis, value);
        for (int i = 0; i < steps; ++i) world.Step(kStep);
        cw::TouchInput::SetAxis(axis, 0);
    }

    cw::World world;
    cw::Transform *body, *boom, *arm2, *arm3, *tip, *marker;
    MobileCrane* crane = nullptr;
};

TEST_F(MobileCraneRig, WithoutControlNothingMovesAndTheMarkerStays) {
    crane->control = false;
    marker->setPosition({5, 5, 5});
    for (const char* axis : {"CraneBody", "CraneBoom", "CraneArm", "Rope"}) hold(axis, 1, 10);
    EXPECT_NEAR(SignedJointAngle(*body, JointAxis::Y), 0, 1e-4);
    EXPECT_NEAR(SignedJointAngle(*boom, JointAxis::X), 0, 1e-4);
    EXPECT_EQ(arm2->localPosition(), cw::Vec3(0.0f));
    EXPECT_EQ(crane->m_fRopeExtension, 0);
    EXPECT_EQ(marker->position(), cw::Vec3(5, 5, 5));

    crane->control = true;
    hold("CraneBody", 0, 1);
    EXPECT_NEAR(glm::distance(marker->position(), tip->position()), 0, 1e-4);
}

TEST_F(MobileCraneRig, SlewingAndLuffingStepWithinTheirLimits) {
    struct Case {
        const char* axis;
        float value;
        JointAxis read;  // Y: the slewing body, X: the boom
        float start, limit;
    };
    // Starting a tenth short of the limit: one more 0.4° step, then refused.
    const Case cases[] = {
        {"CraneBody", 1, JointAxis::Y, 89.9f, 90.3f},
        {"CraneBody", -1, JointAxis::Y, -89.9f, -90.3f},
        {"CraneBoom", 1, JointAxis::X, 59.9f, 60.3f},
        {"CraneBoom", -1, JointAxis::X, 0.1f, -0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.axis) + (c.value > 0 ? " +1" : " -1"));
        cw::Transform* joint = c.read == JointAxis::Y ? body : boom;
        cw::Vec3 e(0.0f);
        (c.read == JointAxis::Y ? e.y : e.x) = c.start;
        joint->setLocalEulerAngles(e);
        hold(c.axis, c.value, 1);
        EXPECT_NEAR(SignedJointAngle(*joint, c.read), c.limit, 1e-3);
        hold(c.axis, c.value, 5);
        EXPECT_NEAR(SignedJointAngle(*joint, c.read), c.limit, 1e-3);
        hold(c.axis, -c.value, 1);  // the other way still works
        EXPECT_NEAR(SignedJointAngle(*joint, c.read), c.start, 1e-3);
        hold(c.axis, 0.99f * c.value, 5);  // short of the end of the axis: nothing
        EXPECT_NEAR(SignedJointAngle(*joint, c.read), c.start, 1e-3);
    }
}

TEST_F(MobileCraneRig, TelescopeRunsOneSectionAtATimeOutsideSectionFirst) {
    // Out: arm2 alone for 200 steps (0.01 a step), then arm3, then nothing.
    hold("CraneArm", 1, 100);
    EXPECT_NEAR(arm2->localPosition().z, -1, 1e-3);
    EXPECT_EQ(arm3->localPosition().z, 0);
    hold("CraneArm", 1, 100);
    EXPECT_NEAR(arm2->localPosition().z, -2, 1e-3);
    hold("CraneArm", 1, 50);
    EXPECT_LE(arm2->localPosition().z, -2 + 1e-4);
    EXPECT_GT(arm2->localPosition().z, -2.01f);
    EXPECT_NEAR(arm3->localPosition().z, -0.5f, 0.011f);
    hold("CraneArm", 1, 200);
    const cw::Vec3 out2 = arm2->localPosition(), out3 = arm3->localPosition();
    EXPECT_LE(out3.z, -2 + 1e-4);
    hold("CraneArm", 1, 20);
    EXPECT_EQ(arm2->localPosition(), out2) << "both out: nothing moves";
    EXPECT_EQ(arm3->localPosition(), out3);
    EXPECT_NEAR(tip->position().z, out2.z + out3.z - 6, 1e-4);

    // Back: arm3 first.
    hold("CraneArm", -1, 50);
    EXPECT_EQ(arm2->localPosition(), out2);
    EXPECT_NEAR(arm3->localPosition().z, out3.z + 0.5f, 1e-3);
    hold("CraneArm", -1, 400);
    EXPECT_GE(arm3->localPosition().z, -1e-4);
    EXPECT_GE(arm2->localPosition().z, -1e-4);
    EXPECT_LT(arm2->localPosition().z, 0.01f);
}

TEST_F(MobileCraneRig, HoistFollowsTheRopeAxisWithinTheRopeOrWithoutBoundWithoutOne) {
    hold("Rope", -1, 50);  // 1 s hauling in at 2 - 0.5
    EXPECT_NEAR(crane->m_fRopeExtension, -1.5f, 1e-3) << "no rope: no bound";

    cw::GameObject* hook = world.CreateObject("Hook");
    hook->transform()->setPosition(tip->position() + cw::Vec3(0, -3, 0));
    auto* rb = hook->AddComponent<cw::Rigidbody>();
    rb->mass = 40;
    cw::Rope* rope = tip->gameObject()->AddComponent<cw::Rope>();
    rope->endBody = rb;
    rope->extensibleLength = 3;
    crane->Rope = rope;
    hold("Rope", 1, 50);  // pays out 2 in a second, from a wanted extension clamped to 0
    EXPECT_NEAR(crane->m_fRopeExtension, 2 - 0.04f, 0.05f);
    EXPECT_NEAR(rope->extension, crane->m_fRopeExtension, 1e-4);
    hold("Rope", 1, 50);
    EXPECT_FLOAT_EQ(crane->m_fRopeExtension, 3);
    EXPECT_FLOAT_EQ(rope->extension, 3);
}

}  // namespace
