#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "machines/robot_arm/arm_linkage.h"
#include "machines/robot_arm/robot_arm_control.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/input/axes.h"

namespace {

constexpr double kStep = 0.02;  // one physics step a frame

// A gripper under an arm base with the reach sphere's centre at the base's origin, steps of
// 0.1 and box limits of +-`box` on every axis.
class RobotArm : public ::testing::Test {
protected:
    void build(float box, float radius) {
        cw::GameObject* base = world.CreateObject("Arm");
        cw::Transform* centre = world.CreateObject("Point")->transform();
        centre->SetParent(base->transform());
        hand = world.CreateObject("Gripper")->transform();
        hand->SetParent(base->transform());
        arm = base->AddComponent<RobotArmControl>();
        arm->hand = hand;
        arm->point = centre;
        arm->radius = radius;
        arm->Up = arm->Left = arm->Front = box;
        arm->Down = arm->Right = arm->Back = -box;
        arm->updown = "RobotUpDown";
        arm->leftright = "RobotLeftRight";
        arm->forback = "RobotForBack";
    }
    void hold(float upDown, float leftRight, float forBack, int steps) {
        cw::TouchInput::SetAxis("RobotUpDown", upDown);
        cw::TouchInput::SetAxis("RobotLeftRight", leftRight);
        cw::TouchInput::SetAxis("RobotForBack", forBack);
        for (int i = 0; i < steps; ++i) world.Step(kStep);
    }
    cw::Vec3 at() const { return hand->localPosition(); }

    cw::World world;
    cw::Transform* hand = nullptr;
    RobotArmControl* arm = nullptr;
};

struct Face {
    const char* name;
    cw::Vec3 axes;  // up-down, left-right, fore-aft
    cw::Vec3 way;   // the direction the gripper goes
};

// Left-right +1 runs toward Right, that is z decreasing.
const Face kFaces[] = {{"up", {1, 0, 0}, {0, 1, 0}},     {"down", {-1, 0, 0}, {0, -1, 0}},
                       {"right", {0, 1, 0}, {0, 0, -1}}, {"left", {0, -1, 0}, {0, 0, 1}},
                       {"front", {0, 0, 1}, {1, 0, 0}},  {"back", {0, 0, -1}, {-1, 0, 0}}};

TEST_F(RobotArm, BoxStopsTheGripperAtEveryFace) {
    build(0.25f, 5);
    for (const Face& f : kFaces) {
        hand->setLocalPosition({0, 0, 0});
        hold(f.axes.x, f.axes.y, f.axes.z, 30);
        const float reached = glm::dot(at(), f.way);
        // Steps until past the limit: 0.3, never further.
        EXPECT_NEAR(reached, 0.3f, 1e-4) << f.name;
        EXPECT_NEAR(glm::length(at() - reached * f.way), 0, 1e-5) << f.name << ": one axis only";
    }
}

TEST_F(RobotArm, SphereHoldsTheGripperInsideAtEveryFace) {
    build(2, 0.55f);
    for (const Face& f : kFaces) {
        hand->setLocalPosition({0, 0, 0});
        hold(f.axes.x, f.axes.y, f.axes.z, 30);
        EXPECT_NEAR(glm::dot(at(), f.way), 0.5f, 1e-4) << f.name;
        EXPECT_LT(glm::length(at()), 0.55f) << f.name;
    }
}

TEST_F(RobotArm, MoveOutOfTheSphereLeavesTheGripperWhereItIs) {
    build(1, 0.5f);
    hand->setLocalPosition({0.45f, 0, 0});
    hold(0, 0, 1, 5);
    EXPECT_FLOAT_EQ(at().x, 0.45f);
    EXPECT_EQ(arm->ArmForwardBack, 1);
}

TEST_F(RobotArm, RefusedMoveIsCarriedIntoALaterMoveOfTheSameStepOnly) {
    build(1, 0.5f);
    // Up alone would leave the sphere (0.4, 0.35): refused, but carried in the working
    // position, so drawing back to x 0.3 in the same step takes both moves.
    hand->setLocalPosition({0.4f, 0.25f, 0});
    hold(1, 0, -1, 1);
    EXPECT_NEAR(at().x, 0.3f, 1e-5);
    EXPECT_NEAR(at().y, 0.35f, 1e-5);
    // Refused moves do not build up from step to step: up alone now never gets through.
    hand->setLocalPosition({0.45f, 0.15f, 0});
    hold(1, 0, 0, 10);
    EXPECT_NEAR(at().y, 0.15f, 1e-5);
}

TEST_F(RobotArm, AxisShortOfFullDoesNotMove) {
    build(1, 0.5f);
    hold(0.9f, -0.9f, 0.5f, 10);
    EXPECT_EQ(at(), cw::Vec3(0.0f));
}

}  // namespace

namespace {

// A turret 0.7 m up on a base turned 30°, the shoulder 0.35 m above it, links of 1.0 and 0.9
// along their +Z; the gripper hangs 0.25 m under the wrist.
class Linkage : public ::testing::Test {
protected:
    Linkage() {
        cw::GameObject* base = world.CreateObject("Arm");
        base->transform()->setLocalEulerAngles({0, 30, 0});
        turret = world.CreateObject("Turret")->transform();
        turret->SetParent(base->transform());
        turret->setLocalPosition({0, 0.7f, 0});
        upper = world.CreateObject("UpperArm")->transform();
        upper->SetParent(turret);
        upper->setLocalPosition({0, 0.35f, 0});
        fore = world.CreateObject("Forearm")->transform();
        fore->SetParent(upper);
        fore->setLocalPosition({0, 0, 1.0f});
        gripper = world.CreateObject("Gripper")->transform();
        linkage = base->AddComponent<ArmLinkage>();
        linkage->turret = turret;
        linkage->upperArm = upper;
        linkage->forearm = fore;
        linkage->gripper = gripper;
        linkage->upperLength = 1.0f;
        linkage->foreLength = 0.9f;
    }
    cw::Vec3 tip() const { return fore->position() + fore->forward() * 0.9f; }

    cw::World world;
    cw::Transform* turret = nullptr;
    cw::Transform* upper = nullptr;
    cw::Transform* fore = nullptr;
    cw::Transform* gripper = nullptr;
    ArmLinkage* linkage = nullptr;
};

TEST_F(Linkage, ForearmEndsAtTheWristAboveTheGripperAnywhereInReach) {
    const cw::Vec3 reachable[] = {
        {1.2f, 0.8f, 0.3f}, {-0.4f, 1.5f, 1.0f}, {0.2f, 0.9f, -1.3f}, {0.9f, 1.8f, 0.0f}};
    for (const cw::Vec3& g : reachable) {
        gripper->setPosition(g);
        world.Step(0.02);
        EXPECT_NEAR(glm::length(tip() - (g + cw::Vec3(0, 0.25f, 0))), 0, 2e-3f)
            << g.x << "," << g.y << "," << g.z;
        EXPECT_GT(fore->position().y, upper->position().y) << "elbow up";
    }
}

TEST_F(Linkage, WristOutOfReachStretchesTheArmTowardIt) {
    const cw::Vec3 wrist(4, 1.3f, 0);
    gripper->setPosition(wrist - cw::Vec3(0, 0.25f, 0));
    world.Step(0.02);
    const cw::Vec3 toWrist = glm::normalize(wrist - upper->position());
    EXPECT_NEAR(glm::length(tip() - upper->position()), 1.9f, 5e-3f);
    EXPECT_GT(glm::dot(glm::normalize(tip() - upper->position()), toWrist), 0.999f);
}

}  // namespace
