#include <gtest/gtest.h>

#include "../physics/physics_fixture.h"
#include "platform/rope/rope.h"

using namespace cw;

namespace {
struct Crane {
    PhysicsScene s;
    GameObject* trolley;
    GameObject* hook;
    Rope* rope;
    Rigidbody* hookBody;

    explicit Crane(float hookMass) {
        trolley = s.object("Trolley", {0, 20, 0});
        hook = s.object("Hook", {0, 18, 0});
        s.box(hook, Vec3(0.4f));
        hookBody = s.body(hook, hookMass);
        rope = trolley->AddComponent<Rope>();
        rope->endBody = hookBody;
        rope->extensibleLength = 12;
    }
    float hangDistance() const { return glm::distance(rope->anchorPoint(), rope->endPoint()); }
};
}  // namespace

TEST(Rope, ExtendedByIncrementsReachesTheWantedExtensionAndHoldsAtIt) {
    Crane c(250);
    c.s.seconds(0.2f);
    EXPECT_FLOAT_EQ(c.rope->baseLength, 2.0f);  // measured when it was first hung
    // What a hoist controller does each step: clamp its wanted extension, apply the difference.
    float wanted = 0;
    for (int i = 0; i < 400; ++i) {
        wanted = std::clamp(wanted + 0.05f, 0.0f, c.rope->extensibleLength);
        c.rope->ExtendRope(RopeExtensionMode::LinearExtensionIncrement, wanted - c.rope->extension);
        c.s.world.Step(0.02f);
        EXPECT_FLOAT_EQ(c.rope->extension, wanted);
    }
    EXPECT_FLOAT_EQ(c.rope->extension, 12.0f);
    c.s.seconds(3);
    EXPECT_NEAR(c.hangDistance(), 14.0f, 0.05f);  // 250 kg at full extension, steady
    EXPECT_NEAR(c.hook->transform()->position().y, 6.0f, 0.05f);
    EXPECT_LT(glm::length(c.hookBody->velocity()), 0.05f);

    c.rope->ExtendRope(RopeExtensionMode::LinearExtensionIncrement, 5);  // beyond the end
    EXPECT_FLOAT_EQ(c.rope->extension, 12.0f);
    c.rope->ExtendRope(RopeExtensionMode::LinearExtensionIncrement, -20);
    EXPECT_FLOAT_EQ(c.rope->extension, 0.0f);
}

TEST(Rope, HookSwingsUnderItsLoadWhenTheAnchorMoves) {
    Crane c(250);
    c.s.seconds(0.1f);
    c.rope->ExtendRope(RopeExtensionMode::LinearExtensionIncrement, 8);
    c.s.seconds(3);
    for (int i = 0; i < 50; ++i) {  // the trolley runs 3 m along the jib in 1 s
        c.trolley->transform()->setPosition(c.trolley->transform()->position() + Vec3(0.06f, 0, 0));
        c.s.world.Step(0.02f);
    }
    float farthest = 0;
    for (int i = 0; i < 300; ++i) {
        c.s.world.Step(0.02f);
        farthest = std::max(farthest, c.hook->transform()->position().x);
        EXPECT_NEAR(c.hangDistance(), 10.0f, 0.1f);
    }
    EXPECT_GT(farthest, 4.5f);  // overshoots the trolley: a pendulum, not a teleport
}

TEST(Rope, LetsGoWhenTheEndBodyIsRemoved) {
    Crane c(10);
    c.s.seconds(0.5f);
    EXPECT_TRUE(c.rope->hanging());
    c.s.world.Destroy(c.hookBody);
    c.s.seconds(0.1f);
    EXPECT_FALSE(c.rope->hanging());
}

// A crane's start-up places its trolley by code: 8 m in along the jib and back the next step.
// The hook used to be yanked at 400 m/s and flung up over the jib; it is carried along instead.
TEST(Rope, AnAnchorPlacedByCodeCarriesTheHookInsteadOfFlingingIt) {
    Crane c(40);
    c.s.seconds(0.1f);
    c.rope->ExtendRope(RopeExtensionMode::LinearExtensionIncrement, 1);
    c.s.seconds(2);  // hanging 3 m below the anchor
    const Vec3 home = c.trolley->transform()->position();
    c.trolley->transform()->setPosition(home + Vec3(0, 0, -8));
    c.s.world.Step(0.02f);
    EXPECT_NEAR(c.hook->transform()->position().z, -8.0f, 0.05f);  // carried along
    c.trolley->transform()->setPosition(home);
    float highest = -1e9f, fastest = 0;
    for (int i = 0; i < 100; ++i) {
        c.s.world.Step(0.02f);
        highest = std::max(highest, c.hook->transform()->position().y);
        fastest = std::max(fastest, glm::length(c.hookBody->velocity()));
    }
    EXPECT_LT(highest, home.y - 2.5f);  // still hanging below the trolley
    EXPECT_LT(fastest, 0.5f);
}

// A hook tipped over on its rope (as when it lands on a load with the rope slack) stands back
// in line with the rope, and a swing set off by the trolley dies out; with neither set, the
// rope only holds the distance and the hook stays tipped and swinging.
TEST(Rope, TheHookTurnsInLineWithTheRopeAndItsSwingDiesOut) {
    struct Case {
        float uprightRate, swingDamping;
        bool upright, settled;
    };
    for (const Case c : {Case{12, 0.5f, true, true}, Case{0, 0, false, false}}) {
        SCOPED_TRACE(c.uprightRate);
        Crane crane(40);
        crane.rope->endAnchor = Vec3(0, 0.2f, 0);
        crane.rope->uprightRate = c.uprightRate;
        crane.rope->swingDamping = c.swingDamping;
        crane.hookBody->angularDrag = 0;
        crane.hookBody->drag = 0;
        crane.s.seconds(0.1f);
        crane.rope->ExtendRope(RopeExtensionMode::LinearExtensionIncrement, 4);
        crane.s.seconds(2);
        crane.hook->transform()->setRotation(glm::angleAxis(glm::radians(60.0f), Vec3(1, 0, 0)));
        crane.hookBody->setVelocity({3, 0, 0});  // a swing as a stopping trolley leaves it
        crane.s.seconds(12);
        const float tilt =
            glm::degrees(std::acos(std::clamp(crane.hook->transform()->up().y, -1.f, 1.f)));
        const Vec3 h = crane.hook->transform()->position();
        const float swing = std::hypot(h.x, h.z) + glm::length(crane.hookBody->velocity());
        EXPECT_EQ(tilt < 5, c.upright) << tilt;
        EXPECT_EQ(swing < 0.3f, c.settled) << swing;
    }
}
