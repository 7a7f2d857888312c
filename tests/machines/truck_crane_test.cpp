#include <gtest/gtest.h>

#include "machines/machine_input.h"
#include "machines/truck_crane/truck_crane.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/input/axes.h"

using machine_input::JointAxis;
using machine_input::SignedJointAngle;

namespace {

constexpr double kStep = 0.02;  // one physics step a frame

// A truck crane built in code: rod scale 1..2, the rope assembly hanging at the rod's tip.
class TruckCraneRig : public ::testing::Test {
protected:
    TruckCraneRig() {
        cw::GameObject* root = world.CreateObject("TruckCrane");
        body = world.CreateObject("Body", root->transform())->transform();
        rod = world.CreateObject("Rod", body);
        tip = world.CreateObject("Tip", rod->transform())->transform();
        tip->setLocalPosition({0, 4, 0});
        panel = world.CreateObject("Panel");
        panel->SetActive(false);
        rope = world.CreateObject("RopeAssembly");
        rope->SetActive(false);
        crane = root->AddComponent<MobileCran>();
        crane->body = body;
        crane->minBody = -45;
        crane->maxBody = 45;
        crane->cranRod = rod;
        crane->minrod = 1;
        crane->maxrod = 2;
        crane->rope = rope;
        crane->controls = panel;
        crane->position = tip;
        crane->bodycontroll = "TruckCraneBody";
        crane->RopeTrollycontroll = "TruckCraneRod";
        crane->ropecontroll = "Rope";
    }
    void hold(const char* axis, float value, int steps) {
        cw::TouchInput::SetAxis(axis, value);
        for (int i = 0; i < steps; ++i) world.Step(kStep);
        cw::TouchInput::SetAxis(axis, 0);
    }

    cw::World world;
    cw::Transform *body, *tip;
    cw::GameObject *rod, *panel, *rope;
    MobileCran* crane = nullptr;
};

TEST_F(TruckCraneRig, RopeSwitchesOnAtTheFirstStepWithThePanelShownAndStaysOn) {
    hold("Rope", 0, 10);
    EXPECT_FALSE(rope->activeSelf()) << "panel hidden: the rope stays off";
    panel->SetActive(true);
    hold("Rope", 0, 1);
    EXPECT_TRUE(rope->activeSelf());
    EXPECT_NEAR(glm::distance(rope->transform()->position(), tip->position()), 0, 1e-4);
    panel->SetActive(false);
    hold("Rope", 0, 5);
    EXPECT_TRUE(rope->activeSelf()) << "never switched off";
}

TEST_F(TruckCraneRig, RodScalesInSteps_StopsJustPastEachLimitAndKeepsItsWidth) {
    rod->transform()->setLocalScale({0.5f, 1.98f, 0.5f});
    hold("TruckCraneRod", 1, 1);
    EXPECT_NEAR(rod->transform()->localScale().y, 2.02f, 1e-4);
    hold("TruckCraneRod", 1, 5);
    EXPECT_NEAR(rod->transform()->localScale().y, 2.02f, 1e-4);
    EXPECT_NEAR(crane->currentsize, 2.02f, 1e-4);
    hold("TruckCraneRod", -1, 100);
    EXPECT_LE(rod->transform()->localScale().y, 1.0f + 1e-4f);
    EXPECT_GT(rod->transform()->localScale().y, 1.0f - MobileCran::kRodStep);
    EXPECT_EQ(rod->transform()->localScale().x, 0.5f);
    EXPECT_EQ(rod->transform()->localScale().z, 0.5f);
    // The tip rides out with the rod, and the rope with it.
    panel->SetActive(true);
    hold("TruckCraneRod", 1, 25);
    EXPECT_NEAR(rope->transform()->position().y, tip->position().y, 0.2f);
    EXPECT_GT(tip->position().y, 7.5f);
}

TEST_F(TruckCraneRig, SlewsAtItsFixedStepWithinItsLimits) {
    body->setLocalEulerAngles({0, 44.9f, 0});
    hold("TruckCraneBody", 1, 3);
    EXPECT_NEAR(SignedJointAngle(*body, JointAxis::Y), 45.3f, 1e-3);
    hold("TruckCraneBody", -1, 10);
    EXPECT_NEAR(SignedJointAngle(*body, JointAxis::Y), 41.3f, 1e-3);
}

}  // namespace
