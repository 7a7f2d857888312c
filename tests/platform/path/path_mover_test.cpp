/*
 * Steps a whole world at a fixed 0.02 s and checks where a PathMover has carried its object. The
 * waypoints are transforms of other objects, so each test places those first, hands their pointers
 * to the mover, steps the world and compares the position with speed times time.
 */
#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/path/path_mover.h"

using namespace cw;

TEST(PathMover, RunsAtTheSpeedItIsGivenAndStopsAtZero) {
    World world;
    GameObject* a = world.CreateObject("A");
    GameObject* b = world.CreateObject("B");
    b->transform()->setPosition(Vec3(0, 0, 100));
    GameObject* train = world.CreateObject("Train");
    auto* mover = train->AddComponent<PathMover>();
    mover->waypoints = {a->transform(), b->transform()};
    world.Step(0.02f);
    mover->SetSpeed(5);
    // 50 steps of 0.02 s make 1 s, so speed 5 gives 5 units of the 100-unit leg.
    for (int i = 0; i < 50; ++i) world.Step(0.02f);
    EXPECT_NEAR(train->transform()->position().z, 5.0f, 1e-3f);
    EXPECT_NEAR(mover->travelled(), 5.0f, 1e-3f);
    mover->SetSpeed(0);
    for (int i = 0; i < 50; ++i) world.Step(0.02f);
    EXPECT_NEAR(train->transform()->position().z, 5.0f, 1e-3f);
    EXPECT_LT(AngleBetween(train->transform()->rotation(), Quat(1, 0, 0, 0)), 0.1f);  // faces +Z
}

TEST(PathMover, TurnsCornersAndLoops) {
    World world;
    std::vector<Transform*> points;
    for (Vec3 p : {Vec3(0, 0, 0), Vec3(10, 0, 0), Vec3(10, 0, 10)}) {
        GameObject* o = world.CreateObject("P");
        o->transform()->setPosition(p);
        points.push_back(o->transform());
    }
    GameObject* cart = world.CreateObject("Cart");
    auto* mover = cart->AddComponent<PathMover>();
    mover->waypoints = points;
    mover->speed = 10;
    for (int i = 0; i < 75; ++i) world.Step(0.02f);  // 15 m: round the corner
    // Of the 15 units, 10 use up the leg along +X and 5 go along +Z.
    EXPECT_NEAR(glm::distance(cart->transform()->position(), Vec3(10, 0, 5)), 0.0f, 1e-3f);
    mover->loop = false;
    // 500 steps at speed 10 would cover 100 units with only 5 left, so the cart must stop on the
    // last waypoint.
    for (int i = 0; i < 500; ++i) world.Step(0.02f);
    EXPECT_TRUE(mover->finished());
    EXPECT_NEAR(glm::distance(cart->transform()->position(), Vec3(10, 0, 10)), 0.0f, 1e-3f);
}
