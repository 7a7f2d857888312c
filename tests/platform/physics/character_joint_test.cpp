#include <gtest/gtest.h>

#include "physics_fixture.h"
#include "platform/physics/character_joint.h"

using namespace cw;

TEST(CharacterJoint, JointedLoadSwingsAndFallsWhenJointIsDestroyed) {
    PhysicsScene s;
    GameObject* crane = s.object("Crane", {0, 10, 0});
    Rigidbody* craneBody = s.body(crane, 1, true);
    GameObject* load = s.object("Load", {2, 10, 0});
    s.box(load, Vec3(0.5f));
    s.body(load, 50);
    auto* joint = load->AddComponent<CharacterJoint>();
    joint->anchor = Vec3(-2, 0, 0);  // at the crane
    // Limits this wide leave the swing free, so the anchor is what constrains the load.
    joint->swing1Limit = joint->swing2Limit = 180;
    joint->lowTwistLimit = -180;
    joint->highTwistLimit = 180;
    joint->connectedBody = craneBody;

    // Kept over the whole run, since the last position need not be the bottom of the swing.
    float lowest = 10;
    for (int i = 0; i < 60; ++i) {
        s.world.Step(1.0f / 60.0f);
        lowest = std::min(lowest, load->transform()->position().y);
        EXPECT_NEAR(glm::distance(load->transform()->position(), Vec3(0, 10, 0)), 2.0f, 0.1f);
    }
    EXPECT_LT(lowest, 8.5f);  // swung down on its two metres of joint

    s.world.Destroy(joint);
    s.seconds(1);
    // One second of free fall is about 4.9 m, well past the 2 m the joint allowed.
    EXPECT_GT(glm::distance(load->transform()->position(), Vec3(0, 10, 0)), 4.0f);  // free fall
}

TEST(CharacterJoint, ConnectingAtRunTimeHooksTheBodyOnWhereItIs) {
    PhysicsScene s;
    s.floor();
    GameObject* hook = s.object("Hook", {0, 2, 0});
    Rigidbody* hookBody = s.body(hook, 1, true);
    GameObject* load = s.object("Load", {0, 0.5f, 0});
    s.box(load);
    s.body(load, 10);
    auto* joint = load->AddComponent<CharacterJoint>();
    joint->anchor = Vec3(0, 1.5f, 0);  // held to the world there until connected
    s.seconds(0.5f);
    EXPECT_NEAR(load->transform()->position().y, 0.5f, 0.02f);
    // The anchor sits at height 0.5 + 1.5 = 2, exactly on the hook, so the load keeps its 1.5
    // offset and should end at 0.5 + 3 = 3.5.
    joint->connectedBody = hookBody;
    for (int i = 0; i < 120; ++i) {  // lift by 3 m
        hook->transform()->setPosition(hook->transform()->position() + Vec3(0, 0.025f, 0));
        s.world.Step(1.0f / 60.0f);
    }
    EXPECT_NEAR(load->transform()->position().y, 3.5f, 0.15f);
}

TEST(CharacterJoint, UnconnectedJointHangsFromItsAnchorWhereItStands) {
    PhysicsScene s;
    GameObject* sign = s.object("Sign", {5, 3, 2});
    s.box(sign, Vec3(0.5f));
    s.body(sign, 5);
    auto* joint = sign->AddComponent<CharacterJoint>();
    joint->anchor = Vec3(0, 1, 0);  // the world point (5, 4, 2) holds it
    s.seconds(1);
    const Vec3 p = sign->transform()->position();
    EXPECT_NEAR(glm::distance(p, Vec3(5, 4, 2)), 1.0f, 0.05f);
    // The sign starts about 6.2 from the origin; an anchor taken as a world point would pull it
    // close.
    EXPECT_GT(glm::length(p), 5.0f);  // not dragged to the world origin
}

// A load hung from a fixed hook and spun hard about each of the joint's axes stays within the
// limit set on that axis (twist about x, swing about y and z), measured from the pose it had when
// it was hooked on; spun about both swing axes it may reach the corner of the two ranges. The
// twist range is lopsided, so a joint that made it symmetric lets the load turn past 10 degrees.
TEST(CharacterJoint, LimitedJointHoldsItsLimits) {
    struct Kick {
        const char* about;
        Vec3 spin;    // radians per second, world space
        float limit;  // degrees
    };
    for (const Kick& k : {Kick{"twist up", {6, 0, 0}, 10}, Kick{"twist down", {-6, 0, 0}, 4},
                          Kick{"swing1", {0, 6, 0}, 20}, Kick{"swing2", {0, 0, -6}, 20},
                          Kick{"both swings", {0, 4, 4}, 28.3f}}) {
        SCOPED_TRACE(k.about);
        PhysicsScene s;
        GameObject* hook = s.object("Hook", {0, 10, 0});
        Rigidbody* hookBody = s.body(hook, 1, true);
        GameObject* load = s.object("Load", {0, 9.6f, 0});
        s.box(load, {2, 0.5f, 1});
        Rigidbody* loadBody = s.body(load, 200);
        auto* joint = load->AddComponent<CharacterJoint>();
        joint->anchor = Vec3(0, 0.4f, 0);
        joint->swing1Limit = joint->swing2Limit = 20;
        joint->lowTwistLimit = -4;
        joint->highTwistLimit = 10;
        joint->connectedBody = hookBody;
        s.world.Step(1.0f / 60.0f);
        loadBody->setAngularVelocity(k.spin);
        float worst = 0;
        for (int i = 0; i < 180; ++i) {
            s.world.Step(1.0f / 60.0f);
            const Quat q = load->transform()->rotation();
            worst = std::max(worst, glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(q.w)))));
        }
        EXPECT_LT(worst, k.limit + 2);
    }
}

// A hook that lands on a load and is joined to it where it touched: the two stop colliding, so
// the contact they had when the joint formed is gone as well. Kept, it went on being solved at
// its old depth, pressing the load into what it stood on for the whole lift.
TEST(CharacterJoint, JoiningTwoTouchingBodiesDropsTheirContact) {
    PhysicsScene s;
    s.floor();
    GameObject* load = s.object("Load", {0, 0.5f, 0});
    BoxCollider* loadBox = s.box(load);
    s.body(load, 60);
    GameObject* hook = s.object("Hook", {0, 1.22f, 0});  // 3 cm into the load's top
    BoxCollider* hookBox = s.box(hook, Vec3(0.5f));
    Rigidbody* hookBody = s.body(hook, 40);
    s.seconds(0.05f);
    ASSERT_GT(s.physics().DeepestContact(*hookBox), 0.0f);

    auto* joint = load->AddComponent<CharacterJoint>();
    joint->anchor = Vec3(0, 0.7f, 0);
    joint->connectedBody = hookBody;
    s.seconds(1);
    EXPECT_EQ(s.physics().DeepestContact(*hookBox), 0.0f);
    EXPECT_LT(s.physics().DeepestContact(*loadBox), 0.01f);  // resting on the floor, not pressed
}
