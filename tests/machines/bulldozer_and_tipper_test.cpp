/*
 * Steps a small world by hand and checks the joint angles of a bulldozer's arm and blade and of a
 * tipper's body and tailgate, together with the tipper's sand stream. The bulldozer is driven by
 * axis values that stay held while the world steps, and the tipper by a state that its unload call
 * flips. A joint is tested against its limit before it turns, so it may come to rest up to one
 * step past the limit, and the expected ranges allow for that. One test builds its tipper from
 * scene text, to cover the button binding as well.
 */
#include <gtest/gtest.h>

#include "machines/bulldozer/bull_dozer_controls.h"
#include "machines/machine_input.h"
#include "machines/tipper/loader.h"
#include "platform/core/world.h"
#include "platform/input/axes.h"
#include "platform/particles/particle_system.h"
#include "platform/ui/button.h"
#include "support/scene_fixture.h"

using machine_input::JointAxis;
using machine_input::SignedJointAngle;

namespace {

constexpr double kStep = 0.02;  // one physics step a frame

// A blade on its arm with lift limits -30..10 and tilt limits -8..8, 0.5° a step.
class Dozer : public ::testing::Test {
protected:
    Dozer() {
        cw::GameObject* root = world.CreateObject("Dozer");
        arm = world.CreateObject("Arm")->transform();
        arm->SetParent(root->transform());
        hand = world.CreateObject("Blade")->transform();
        hand->SetParent(arm);
        dozer = root->AddComponent<BullDozerControls>();
        dozer->arm = arm;
        dozer->hand = hand;
        dozer->minArm = -30;
        dozer->maxArm = 10;
        dozer->minHand = -8;
        dozer->maxHand = 8;
        // The step turns about X, the axis that armAngle() and handAngle() read; a step about
        // another axis would leave the limit tests with an angle that doesn't change.
        dozer->value = {0.5f, 0, 0};
    }
    // Both axes are set on every call, so a value from an earlier call can't go on moving the
    // other joint.
    void hold(float armAxis, float handAxis, int steps) {
        cw::TouchInput::SetAxis("BulldozerArm", armAxis);
        cw::TouchInput::SetAxis("BulldozerHand", handAxis);
        for (int i = 0; i < steps; ++i) world.Step(kStep);
    }
    float armAngle() const { return SignedJointAngle(*arm, JointAxis::X); }
    float handAngle() const { return SignedJointAngle(*hand, JointAxis::X); }

    cw::World world;
    cw::Transform* arm = nullptr;
    cw::Transform* hand = nullptr;
    BullDozerControls* dozer = nullptr;
};

TEST_F(Dozer, LiftRunsReversedAndStopsAtOrJustPastEachLimit) {
    struct Case {
        float axis;
        float expectedArm;  // after long enough to reach the limit
    };
    // +1 drives the arm toward minArm, -1 toward maxArm; each stops less than a step past.
    for (const Case c : {Case{1, -30}, Case{-1, 10}, Case{1, -30}}) {
        // 200 steps of 0.5° make 100° of travel, more than the 40° between the limits, so the arm
        // has stopped well before the check.
        hold(c.axis, 0, 200);
        // Multiplying by the axis lets one check serve both directions. With the axis at 1 and the
        // arm at -30.5, it gives 1 * (-30 + 30.5) = 0.5, which is past the limit and passes.
        EXPECT_GE(c.axis * (c.expectedArm - armAngle()), -1e-3f) << "axis " << c.axis;
        EXPECT_LT(std::abs(armAngle() - c.expectedArm), 0.5f + 1e-3f) << "axis " << c.axis;
        // The state still follows the axis while the limit refuses the step.
        EXPECT_EQ(dozer->StateArm, static_cast<int>(c.axis));
    }
    EXPECT_NEAR(handAngle(), 0, 1e-3) << "the lift moves the arm alone";
}

TEST_F(Dozer, LiftFromLevelStepsOneValueAStepTowardMinArm) {
    hold(1, 0, 1);
    EXPECT_NEAR(armAngle(), -0.5f, 1e-3);
    hold(1, 0, 9);
    EXPECT_NEAR(armAngle(), -5.0f, 1e-3);
    hold(0.99f, 0, 10);  // a stick short of the end moves nothing
    EXPECT_NEAR(armAngle(), -5.0f, 1e-3);
}

// The tilt isn't reversed as the lift is: +1 raises the blade's angle toward maxHand.
TEST_F(Dozer, TiltFollowsItsAxisTowardMaxHandAndMinHand) {
    const std::pair<float, float> cases[] = {{1, 8}, {-1, -8}};
    for (const auto& [axis, limit] : cases) {
        hold(0, axis, 100);
        EXPECT_GE(axis * (handAngle() - limit), 0.0f) << axis;
        EXPECT_LT(std::abs(handAngle() - limit), 0.5f + 1e-3f) << axis;
        EXPECT_NEAR(armAngle(), 0, 1e-3) << "the tilt moves the blade alone";
    }
    // The arm is at 0 and the blade near -8 here, so a reading of the arm would fail. The blade
    // has already stopped, so the last reading and the present pose agree.
    EXPECT_NEAR(dozer->angle, handAngle(), 1e-3) << "the last joint read is the blade's";
}

// A tipper body and tailgate at rest, limits -40..0, with a sand stream.
class Tipper : public ::testing::Test {
protected:
    Tipper() {
        cw::GameObject* root = world.CreateObject("Tipper");
        body = world.CreateObject("Body")->transform();
        body->SetParent(root->transform());
        door = world.CreateObject("Tailgate")->transform();
        door->SetParent(body);
        cw::GameObject* sand = world.CreateObject("Sand");
        sand->transform()->SetParent(door);
        particles = sand->AddComponent<cw::ParticleSystem>();
        loader = root->AddComponent<Loader>();
        loader->body = body;
        loader->door = door;
        loader->minBody = -40;
        loader->maxBody = 0;
        loader->sandParticles = particles;
        loader->StateBody = 1;  // start sets it back to 0
        // The loader's start runs in this step. Without it, a test's first UnloadLoader() would be
        // undone by start setting StateBody to 0.
        world.Step(kStep);
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) world.Step(kStep);
    }
    float bodyAngle() const { return SignedJointAngle(*body, JointAxis::Z); }
    float doorAngle() const { return SignedJointAngle(*door, JointAxis::Z); }

    cw::World world;
    cw::Transform* body = nullptr;
    cw::Transform* door = nullptr;
    cw::ParticleSystem* particles = nullptr;
    Loader* loader = nullptr;
};

TEST_F(Tipper, StartsLoweringAndStaysAtRest) {
    EXPECT_EQ(loader->StateBody, 0);
    // The fixture never sets vec, so the 0.4° step that the tests below count on comes from the
    // loader.
    EXPECT_EQ(loader->vec, cw::Vec3(0, 0, 0.4f));
    steps(10);
    EXPECT_NEAR(bodyAngle(), 0, 1e-3);
}

// The body turns from 0 toward minBody: ten steps of 0.4° give -4, and the tailgate gets 0.8° a
// step, which gives -8.
TEST_F(Tipper, UnloadButtonTipsTheBodyUntilPressedAgainThenLowersIt) {
    loader->UnloadLoader();
    EXPECT_EQ(loader->StateBody, 1);
    steps(10);
    EXPECT_NEAR(bodyAngle(), -4.0f, 1e-3);
    EXPECT_NEAR(doorAngle(), -8.0f, 1e-3) << "the tailgate turns twice the body's step";
    steps(200);
    // The body needs about 100 steps to reach -40. If rounding leaves it a hair inside the limit,
    // it takes one more step to -40.4, hence the two bounds.
    EXPECT_LT(bodyAngle(), -40.0f + 1e-3f);
    EXPECT_GT(bodyAngle(), -40.4f - 1e-3f);
    EXPECT_TRUE(particles->gameObject()->activeSelf());
    loader->UnloadLoader();
    EXPECT_EQ(loader->StateBody, 0);
    steps(200);
    EXPECT_GE(bodyAngle(), 0.0f - 1e-3f);
    EXPECT_LT(bodyAngle(), 0.4f + 1e-3f);
    EXPECT_FALSE(particles->gameObject()->activeSelf());
}

// The scene names neither a tailgate nor a particle system, so this also runs the loader with both
// left unset.
TEST(TipperButton, AButtonBoundToUnloadTipsTheBody) {
    SceneFixture f;
    f.addScene("S", R"({"objects": [
      {"name": "Tipper", "components": [{"type": "Loader", "body": "Tipper/Body",
        "minBody": -40, "maxBody": 0}], "children": [{"name": "Body"}]},
      {"name": "btnUnload", "components": [{"type": "Button", "onClick": [
        {"target": "Tipper", "component": "Loader", "op": "UnloadLoader"}]}]}]})");
    f.load("S");
    // The loader has to start before the click, since its start puts the state back to 0.
    f.step(1, kStep);
    f.find("btnUnload")->GetComponent<cw::Button>()->Click();
    // 50 steps of 0.4° make the 20° expected below.
    f.step(50, kStep);
    EXPECT_NEAR(SignedJointAngle(*f.find("Tipper/Body")->transform(), JointAxis::Z), -20, 1e-2);
}

TEST_F(Tipper, SandBudgetFollowsTheTip) {
    struct Case {
        float angle;
        float percentage;
        int budget;
        bool shown;
    };
    // The share is the angle over minBody and the budget is 1000 times that: -20 / -40 = 0.5 gives
    // 500, and -2.1 / -40 = 0.0525 gives 52. The stream shows only above 50, so -2 with exactly 50
    // hides it.
    const Case cases[] = {{-20, 0.5f, 500, true},
                          {-1, 0.025f, 25, false},
                          {-40, 1.0f, 1000, true},
                          {-2, 0.05f, 50, false},
                          {-2.1f, 0.0525f, 52, true}};
    for (const Case& c : cases) {
        loader->PercentageParticle(c.angle);
        EXPECT_NEAR(loader->percentage, c.percentage, 1e-5) << c.angle;
        EXPECT_EQ(particles->maxParticles, c.budget) << c.angle;
        EXPECT_EQ(particles->gameObject()->activeSelf(), c.shown) << c.angle;
    }
    // At level or above nothing changes.
    for (float level : {0.0f, 3.0f}) {
        loader->PercentageParticle(level);
        // 52 and 0.0525 are left over from the last row above, so a change to that row must be
        // made here too.
        EXPECT_EQ(particles->maxParticles, 52) << level;
        EXPECT_NEAR(loader->percentage, 0.0525f, 1e-5) << level;
    }
}

TEST_F(Tipper, LoweringFromHalfTipShrinksTheStreamAndHidesItAtFiftyOrLess) {
    // No button press is needed: the state is 0 after the fixture's step, and that state lowers
    // the body.
    body->setLocalEulerAngles({0, 0, -20});
    // Brings the budget to 500 to match the pose, so that the first comparison in the loop starts
    // from a true value.
    loader->PercentageParticle(-20);
    int last = particles->maxParticles;
    bool hidden = false;
    for (int i = 0; i < 60; ++i) {  // 20° at 0.4° a step, and on to rest
        steps(1);
        EXPECT_LE(particles->maxParticles, last);
        last = particles->maxParticles;
        if (!particles->gameObject()->activeSelf()) hidden = true;
        EXPECT_EQ(particles->gameObject()->activeSelf(), last > 50) << bodyAngle();
    }
    EXPECT_TRUE(hidden);
    EXPECT_GE(bodyAngle(), 0.0f - 1e-3f);
    const int atRest = particles->maxParticles;
    steps(5);
    EXPECT_EQ(particles->maxParticles, atRest) << "at rest the stream is left alone";
}

}  // namespace
