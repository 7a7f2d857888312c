#include <gtest/gtest.h>

#include <cmath>

#include "physics_fixture.h"
#include "support/scene_fixture.h"

using namespace cw;

TEST(Rigidbody, BoxFallsOntoFloorAndRests) {
    PhysicsScene s;
    s.floor();
    GameObject* box = s.object("Box", {0, 3, 0});
    s.box(box);
    Rigidbody* rb = s.body(box);
    s.seconds(0.3f);
    EXPECT_LT(box->transform()->position().y, 2.8f);  // falling
    s.seconds(3);
    EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.03f);
    EXPECT_NEAR(glm::length(rb->velocity()), 0.0f, 0.05f);
    EXPECT_LT(AngleBetween(box->transform()->rotation(), Quat(1, 0, 0, 0)), 1.0f);
}

// More resting contacts than the physics world keeps ready-made: each still holds its box up
// and reports its first touch.
TEST(Rigidbody, FourHundredBoxesAllLandOnTheFloor) {
    PhysicsScene s;
    s.floor();
    std::vector<GameObject*> boxes;
    for (int i = 0; i < 400; ++i) {
        GameObject* box = s.object("Box", {(i % 20) * 1.5f - 14.0f, 1, (i / 20) * 1.5f - 14.0f});
        s.box(box);
        s.body(box);
        box->AddComponent<ContactLog>();
        boxes.push_back(box);
    }
    s.seconds(1.5f);
    for (GameObject* box : boxes) {
        EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.03f);
        EXPECT_EQ(box->GetComponent<ContactLog>()->count("hit:Floor"), 1);
    }
}

TEST(Rigidbody, KinematicBoxMovedByCodePushesDynamicOne) {
    PhysicsScene s;
    s.floor();
    GameObject* pusher = s.object("Pusher", {-2, 0.5f, 0});
    s.box(pusher);
    s.body(pusher, 1, true);
    GameObject* crate = s.object("Crate", {0, 0.5f, 0});
    s.box(crate);
    s.body(crate, 1);
    s.seconds(0.2f);
    for (int i = 0; i < 120; ++i) {  // 2 m/s for 2 s
        pusher->transform()->setPosition(pusher->transform()->position() +
                                         Vec3(2.0f / 60.0f, 0, 0));
        s.world.Step(1.0f / 60.0f);
    }
    EXPECT_NEAR(pusher->transform()->position().x, 2.0f,
                1e-3f);  // the kinematic body goes where code puts it
    EXPECT_GT(crate->transform()->position().x, 2.8f);  // and shoves the crate ahead of it
}

struct FreezeCase {
    const char* name;
    int constraints;
    Vec3 force;
    Vec3 expectedMoved;  // 1 where the position may change, 0 where it must hold
};

class RigidbodyConstraintsTest : public testing::TestWithParam<FreezeCase> {};

TEST_P(RigidbodyConstraintsTest, FrozenAxesHoldUnderForce) {
    const FreezeCase c = GetParam();
    PhysicsScene s;
    GameObject* o = s.object("Body", {1, 2, 3});
    s.box(o);
    Rigidbody* rb = s.body(o, 2);
    rb->constraints = c.constraints;
    for (int i = 0; i < 60; ++i) {
        rb->AddForce(c.force);
        rb->AddTorque(Vec3(5, 7, 11));
        s.world.Step(1.0f / 60.0f);
    }
    const Vec3 moved = glm::abs(o->transform()->position() - Vec3(1, 2, 3));
    for (int axis = 0; axis < 3; ++axis) {
        if (c.expectedMoved[axis] == 0) {
            EXPECT_NEAR(moved[axis], 0.0f, 1e-4f) << "axis " << axis;
        } else {
            EXPECT_GT(moved[axis], 0.1f) << "axis " << axis;
        }
    }
    if ((c.constraints & RigidbodyConstraints::FreezeRotation) ==
        RigidbodyConstraints::FreezeRotation) {
        EXPECT_LT(AngleBetween(o->transform()->rotation(), Quat(1, 0, 0, 0)), 0.01f);
    }
}

INSTANTIATE_TEST_SUITE_P(Masks, RigidbodyConstraintsTest,
                         testing::Values(FreezeCase{"All", RigidbodyConstraints::FreezeAll,
                                                    Vec3(100, 100, 100), Vec3(0, 0, 0)},
                                         FreezeCase{"HeightAndRotation",
                                                    RigidbodyConstraints::FreezePositionY |
                                                        RigidbodyConstraints::FreezeRotation,
                                                    Vec3(10, 0, 0), Vec3(1, 0, 0)},
                                         FreezeCase{"Ground",
                                                    RigidbodyConstraints::FreezePositionX |
                                                        RigidbodyConstraints::FreezePositionZ,
                                                    Vec3(10, 0, 10), Vec3(0, 1, 0)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Rigidbody, ForceModesChangeVelocityAsDocumented) {
    PhysicsScene s;
    GameObject* o = s.object("Body", {0, 10, 0});
    s.box(o);
    Rigidbody* rb = s.body(o, 4);
    rb->useGravity = false;
    s.world.Step(0.02f);
    rb->AddForce(Vec3(8, 0, 0), ForceMode::Impulse);         // 2 m/s on 4 kg
    rb->AddForce(Vec3(0, 0, 3), ForceMode::VelocityChange);  // 3 m/s whatever the mass
    s.world.Step(0.02f);
    EXPECT_NEAR(rb->velocity().x, 2.0f, 1e-3f);
    EXPECT_NEAR(rb->velocity().z, 3.0f, 1e-3f);
    rb->setVelocity(Vec3(0.0f));
    for (int i = 0; i < 50; ++i) {  // 1 s of 1 m/s² acceleration, then of 4 N on 4 kg
        rb->AddForce(Vec3(0, 1, 0), ForceMode::Acceleration);
        rb->AddForce(Vec3(4, 0, 0), ForceMode::Force);
        s.world.Step(0.02f);
    }
    EXPECT_NEAR(rb->velocity().y, 1.0f, 0.02f);
    EXPECT_NEAR(rb->velocity().x, 1.0f, 0.02f);
}

TEST(Rigidbody, CollidersOnChildObjectsFormTheBodysShape) {
    PhysicsScene s;
    s.floor();
    GameObject* cart = s.object("Cart", {0, 3, 0});
    Rigidbody* rb = s.body(cart, 5);
    GameObject* left = s.object("Left", {-1, 3, 0}, cart->transform());
    GameObject* right = s.object("Right", {1, 3, 0}, cart->transform());
    BoxCollider* l = s.box(left, Vec3(0.5f));
    s.box(right, Vec3(0.5f));
    s.seconds(3);
    // It rests on its two feet, 0.25 m above the floor, level; the children ride along.
    EXPECT_NEAR(cart->transform()->position().y, 0.25f, 0.03f);
    EXPECT_NEAR(left->transform()->position().y, 0.25f, 0.03f);
    EXPECT_NEAR(right->transform()->position().x - left->transform()->position().x, 2.0f, 1e-3f);
    EXPECT_EQ(l->attachedRigidbody(), rb);
}

// A vehicle given a cab collider for contact must still turn as its chassis alone did: the
// given moments replace the ones Bullet derives from the grown compound.
TEST(Rigidbody, GivenInertiaHoldsWhenChildCollidersGrowTheShape) {
    PhysicsScene s;
    const Vec3 chassis(2.2f, 0.8f, 5.6f);
    const float mass = 3000;
    auto spinAfterTorque = [&](const char* name, float x, bool cab, Vec3 inertia) {
        GameObject* o = s.object(name, {x, 10, 0});
        s.box(o, chassis);
        if (cab) s.box(s.object("Cab", {x, 11.2f, 1.9f}, o->transform()), {2.2f, 1.6f, 1.7f});
        Rigidbody* rb = s.body(o, mass);
        rb->useGravity = false;
        rb->inertiaTensor = inertia;
        s.world.Step(0.02f);
        rb->AddTorque(Vec3(4000, 2000, 4000), ForceMode::Force);
        s.world.Step(0.02f);
        return rb->angularVelocity();
    };
    const Vec3 alone = spinAfterTorque("Alone", 0, false, Vec3(0.0f));
    const Vec3 sq = chassis * chassis;
    const Vec3 boxMoments =
        mass / 12.0f * Vec3(sq.y + sq.z, sq.x + sq.z, sq.x + sq.y);  // a solid box's
    const Vec3 given = spinAfterTorque("Given", 20, true, boxMoments);
    const Vec3 derived = spinAfterTorque("Derived", 40, true, Vec3(0.0f));
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(given[i], alone[i], std::abs(alone[i]) * 1e-3f) << i;
    EXPECT_LT(derived.z, alone.z * 0.8f);  // without it the taller shape rolls slower
}

TEST(Rigidbody, RemovedBodyLetsObjectMoveWithParentAndFreshBodyHasDefaults) {
    PhysicsScene s;
    s.floor();
    GameObject* hook = s.object("Hook", {0, 5, 0});
    s.body(hook, 1, true);
    GameObject* load = s.object("Load", {3, 0.5f, 0});
    s.box(load);
    Rigidbody* loadBody = s.body(load, 250);
    s.seconds(0.5f);

    s.world.Destroy(loadBody);
    load->transform()->SetParent(hook->transform());
    load->transform()->setLocalPosition(Vec3(0, -1, 0));
    for (int i = 0; i < 60; ++i) {
        hook->transform()->setPosition(hook->transform()->position() + Vec3(0.05f, 0, 0));
        s.world.Step(1.0f / 60.0f);
    }
    EXPECT_EQ(load->GetComponent<Rigidbody>(), nullptr);
    EXPECT_NEAR(glm::distance(load->transform()->position(),
                              hook->transform()->position() + Vec3(0, -1, 0)),
                0.0f, 1e-4f);
    EXPECT_EQ(load->GetComponent<BoxCollider>()->attachedRigidbody(),
              hook->GetComponent<Rigidbody>());

    load->transform()->SetParent(nullptr);
    Rigidbody* fresh = load->AddComponent<Rigidbody>();
    EXPECT_FLOAT_EQ(fresh->mass, 1.0f);
    EXPECT_FALSE(fresh->isKinematic);
    EXPECT_EQ(fresh->constraints, 0);
    s.seconds(2);
    EXPECT_NEAR(load->transform()->position().y, 0.5f, 0.03f);  // fell back to the floor
}

TEST(Rigidbody, SceneDataSetsBodyAndColliderFields) {
    SceneFixture f;
    f.addScene("S", R"({"objects": [
        {"name": "Zone", "position": [0, 1, 0], "components": [
            {"type": "BoxCollider", "center": [0, 0.5, 0], "size": [2, 3, 4], "isTrigger": true}]},
        {"name": "Crate", "position": [0, 5, 0], "components": [
            {"type": "BoxCollider"},
            {"type": "Rigidbody", "mass": 250, "isKinematic": false, "constraints": 126}]}
    ]})");
    f.load("S");
    auto* zone = f.find("Zone")->GetComponent<BoxCollider>();
    EXPECT_TRUE(zone->isTrigger);
    EXPECT_EQ(zone->size, Vec3(2, 3, 4));
    EXPECT_EQ(zone->center, Vec3(0, 0.5f, 0));
    auto* rb = f.find("Crate")->GetComponent<Rigidbody>();
    EXPECT_FLOAT_EQ(rb->mass, 250);
    f.step(60);
    EXPECT_NEAR(f.find("Crate")->transform()->position().y, 5.0f, 1e-4f);  // frozen in place
}
