/*
 * Plays small scenes and compares the strings that ContactLog components recorded with the
 * expected enter and exit events, in order. A log has to be added to the object whose callbacks
 * are wanted, before the steps that cause them. Several bodies coast at a constant 5 m/s, so the
 * moment they reach a zone follows from distance over speed. The collision test reads the stored
 * Collision records as well, to check what each side is told about the other.
 */
#include <gtest/gtest.h>

#include "physics_fixture.h"
#include "platform/physics/capsule_collider.h"

using namespace cw;

namespace {
// A body that coasts along +X at 5 m/s without gravity.
Rigidbody* coaster(PhysicsScene& s, GameObject* o) {
    Rigidbody* rb = s.body(o);
    rb->useGravity = false;
    rb->setVelocity(Vec3(5, 0, 0));
    return rb;
}
}  // namespace

TEST(ContactEvents, BodyPassingThroughTriggerEntersAndExitsOnceEach) {
    PhysicsScene s;
    GameObject* zone = s.object("Zone", {0, 0, 0});
    s.box(zone, Vec3(2), true);
    auto* zoneLog = zone->AddComponent<ContactLog>();
    GameObject* ball = s.object("Ball", {-5, 0, 0});
    ball->AddComponent<SphereCollider>()->radius = 0.5f;
    auto* ballLog = ball->AddComponent<ContactLog>();
    coaster(s, ball);
    // The zone spans x = -1 to 1, so a ball of radius 0.5 touches it at x = -1.5, after 3.5 m or
    // 0.7 s. At 0.5 s it is still outside, at 1 s it is at the centre, and it leaves at x = 1.5,
    // after 1.3 s.
    s.seconds(0.5f);
    EXPECT_TRUE(zoneLog->events.empty());
    s.seconds(0.5f);  // now inside
    EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"enter:Ball"}));
    s.seconds(2);
    EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"enter:Ball", "exit:Ball"}));
    EXPECT_EQ(ballLog->events, (std::vector<std::string>{"enter:Zone", "exit:Zone"}));
    EXPECT_GT(ball->transform()->position().x, 5.0f);  // a trigger does not stop anything
}

TEST(ContactEvents, TriggerIgnoresCollidersWithoutAnyBody) {
    PhysicsScene s;
    GameObject* zone = s.object("Zone", {0, 0, 0});
    s.box(zone, Vec3(2), true);
    auto* log = zone->AddComponent<ContactLog>();
    GameObject* wall = s.object("Wall", {-4, 0, 0});
    s.box(wall);
    // The wall is carried from x = -4 to 8, right through the zone, but neither object has a
    // Rigidbody.
    for (int i = 0; i < 120; ++i) {
        wall->transform()->setPosition(wall->transform()->position() + Vec3(0.1f, 0, 0));
        s.world.Step(1.0f / 60.0f);
    }
    EXPECT_TRUE(log->events.empty());
}

TEST(ContactEvents, TwoCollidersOfOneBodyEnterInOneStepInCreationOrder) {
    PhysicsScene s;
    GameObject* zone = s.object("Zone", {0, 0, 0});
    // Four units tall, so that it covers both boxes at y = 1 and y = -1.
    s.box(zone, Vec3(2, 4, 2), true);
    auto* log = zone->AddComponent<ContactLog>();
    GameObject* sled = s.object("Sled", {-3, 0, 0});
    GameObject* a = s.object("A", {-3, 1, 0}, sled->transform());
    GameObject* b = s.object("B", {-3, -1, 0}, sled->transform());
    s.box(a, Vec3(0.5f));
    s.box(b, Vec3(0.5f));
    coaster(s, sled);
    // -1 means not seen yet. If no event ever came, both would stay at -1 and compare equal; the
    // check of the event list below catches that.
    int stepOfFirst = -1, stepOfSecond = -1;
    for (int i = 0; i < 60 && stepOfSecond < 0; ++i) {
        s.world.Step(0.02f);
        if (log->events.size() >= 1 && stepOfFirst < 0) stepOfFirst = i;
        if (log->events.size() >= 2) stepOfSecond = i;
    }
    EXPECT_EQ(stepOfFirst, stepOfSecond);
    EXPECT_EQ(log->events, (std::vector<std::string>{"enter:A", "enter:B"}));
}

TEST(ContactEvents, CollisionEnterNamesTheOtherObjectAndBodyOnBothSides) {
    PhysicsScene s;
    GameObject* floor = s.floor();
    auto* floorLog = floor->AddComponent<ContactLog>();
    GameObject* box = s.object("Box", {0, 2, 0});
    s.box(box);
    Rigidbody* rb = s.body(box);
    auto* boxLog = box->AddComponent<ContactLog>();
    s.seconds(2);
    // An assertion that ends the test, because the element is read right after it.
    ASSERT_EQ(boxLog->collisions.size(), 1u);
    EXPECT_EQ(boxLog->collisions[0].gameObject, floor);
    // The floor has a collider but no Rigidbody, so the box is given a null body.
    EXPECT_EQ(boxLog->collisions[0].rigidbody, nullptr);
    EXPECT_GT(boxLog->collisions[0].normal.y, 0.9f);  // the floor pushes the box up
    // A fall of 1.5 m under normal gravity ends at about 5.4 m/s downwards; the window from -7 to
    // -4 leaves room for stepping error.
    EXPECT_GT(boxLog->collisions[0].relativeVelocity.y, -7.0f);
    EXPECT_LT(boxLog->collisions[0].relativeVelocity.y, -4.0f);  // fell ~1.5 m
    ASSERT_EQ(floorLog->collisions.size(), 1u);
    EXPECT_EQ(floorLog->collisions[0].gameObject, box);
    EXPECT_EQ(floorLog->collisions[0].rigidbody, rb);
}

TEST(ContactEvents, ChildColliderEventsReachTheBodysObjectToo) {
    PhysicsScene s;
    GameObject* zone = s.object("Zone", {0, 0, 0});
    s.box(zone, Vec3(2), true);
    GameObject* sled = s.object("Sled", {-4, 0, 0});
    auto* sledLog = sled->AddComponent<ContactLog>();
    GameObject* nose = s.object("Nose", {-4, 0, 0}, sled->transform());
    nose->AddComponent<CapsuleCollider>();
    auto* noseLog = nose->AddComponent<ContactLog>();
    coaster(s, sled);
    // One second takes the sled from x = -4 to 1, where the nose still overlaps the zone, so no
    // exit is due yet.
    s.seconds(1);
    EXPECT_EQ(sledLog->events, (std::vector<std::string>{"enter:Zone"}));
    EXPECT_EQ(noseLog->events, (std::vector<std::string>{"enter:Zone"}));
}

TEST(ContactEvents, DisabledColliderLeavesWithoutExitAndReentersWhenEnabled) {
    PhysicsScene s;
    GameObject* zone = s.object("Zone", {0, 0, 0});
    BoxCollider* zoneBox = s.box(zone, Vec3(4), true);
    auto* log = zone->AddComponent<ContactLog>();
    GameObject* ball = s.object("Ball", {0, 0, 0});
    ball->AddComponent<SphereCollider>();
    // Without gravity the ball stays at the centre, so only the zone's enabled state changes the
    // contact.
    s.body(ball)->useGravity = false;
    s.seconds(0.1f);
    EXPECT_EQ(log->events, (std::vector<std::string>{"enter:Ball"}));
    // Disabling ends the contact silently, so a listener cannot rely on an exit for each enter.
    // Enabling again reports the ball, which never moved, as a new arrival.
    zoneBox->setEnabled(false);
    s.seconds(0.1f);
    zoneBox->setEnabled(true);
    s.seconds(0.1f);
    EXPECT_EQ(log->events, (std::vector<std::string>{"enter:Ball", "enter:Ball"}));
}
