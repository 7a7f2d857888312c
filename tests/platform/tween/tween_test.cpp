/*
 * Checks easing curves and tweens by building a small world, starting a tween and stepping the
 * world a sixtieth of a second at a time. Frame counts therefore stand for elapsed time: 30 steps
 * are half a second, 60 a whole one. Progress is read back from the transform or rect, and the end
 * from a callback or the tween's handle.
 */
#include <gtest/gtest.h>

#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/rect_transform.h"

using namespace cw;

namespace {
constexpr float kFrame = 1.0f / 60.0f;
}

TEST(Ease, BounceOutAtStartMiddleAndEnd) {
    EXPECT_FLOAT_EQ(Evaluate(Ease::BounceOut, 0.0f), 0.0f);
    // The midpoint lies on the bounce's second arc: 7.5625 × (0.5 − 1.5/2.75)² + 0.75 = 0.015625 +
    // 0.75.
    EXPECT_FLOAT_EQ(Evaluate(Ease::BounceOut, 0.5f), 0.765625f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::BounceOut, 1.0f), 1.0f);
}

TEST(Ease, QuadOutIsTheDefaultAndStartsFast) {
    World world;
    GameObject* o = world.CreateObject("o");
    Tween::MoveLocal(o->transform(), Vec3(10, 0, 0), 1);
    for (int i = 0; i < 30; ++i) world.Step(kFrame);
    // Halfway through, quad-out gives 1 − (1 − 0.5)² = 0.75 of the way; a linear default would
    // read 5.
    EXPECT_NEAR(o->transform()->localPosition().x, 10 * Evaluate(Ease::QuadOut, 0.5f),
                1e-3f);  // 7.5
}

TEST(Tween, OneSecondMoveReachesTargetAtOneSecondAndCallsBackOnce) {
    World world;
    GameObject* o = world.CreateObject("o");
    o->transform()->setPosition(Vec3(1, 2, 3));
    int calls = 0;
    Tween::Move(o->transform(), Vec3(4, 5, 6), 1).setOnComplete([&] { ++calls; });
    // Stops one frame short of the full second, so a tween that ends early is caught here.
    for (int i = 0; i < 59; ++i) world.Step(kFrame);
    EXPECT_EQ(calls, 0);
    EXPECT_NE(o->transform()->position(), Vec3(4, 5, 6));
    world.Step(kFrame);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(o->transform()->position(), Vec3(4, 5, 6));
    for (int i = 0; i < 60; ++i) world.Step(kFrame);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(world.GetSystem<TweenSystem>().activeCount(), 0);
}

TEST(Tween, DelayAndPausedTimeHoldItBack) {
    World world;
    GameObject* o = world.CreateObject("o");
    auto* rect = o->AddComponent<RectTransform>();
    rect->anchoredPosition = Vec2(100, 0);
    Tween::MoveAnchoredX(rect, 300, 0.5f).setDelay(0.5f).setEase(Ease::BounceOut);
    for (int i = 0; i < 30; ++i) world.Step(kFrame);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 100);
    Time::setTimeScale(0);
    // Two seconds of frames at time scale 0 must use up neither the delay nor the 0.5 s move that
    // follows it.
    for (int i = 0; i < 120; ++i) world.Step(kFrame);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 100);
    Time::setTimeScale(1);
    for (int i = 0; i < 30; ++i) world.Step(kFrame);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 300);
}

TEST(Tween, RotateLocalTurnsTheShortWayRound) {
    World world;
    GameObject* o = world.CreateObject("o");
    // From 350 to 10 the short way is +20 degrees, with its midpoint at 360; the long way, −340,
    // would pass 180.
    o->transform()->setLocalEulerAngles(Vec3(0, 350, 0));
    Tween::RotateLocal(o->transform(), Vec3(0, 10, 0), 1).setEase(Ease::Linear);
    for (int i = 0; i < 30; ++i) world.Step(kFrame);
    EXPECT_NEAR(SignedAngle(o->transform()->localEulerAngles().y), 0.0f, 0.01f);  // via 0, not 180
    for (int i = 0; i < 30; ++i) world.Step(kFrame);
    EXPECT_NEAR(o->transform()->localEulerAngles().y, 10.0f, 1e-3f);
}

TEST(Tween, ScaleOneAxisAndRotateToWorldRotation) {
    World world;
    GameObject* o = world.CreateObject("o");
    const Quat goal = EulerToQuat(Vec3(0, 90, 0));
    bool scaled = false;
    // Axis 1 is y, so x and z must still be 1 at the end.
    Tween::ScaleLocalAxis(o->transform(), 1, 0.25f, 1).setOnComplete([&] { scaled = true; });
    Tween::Rotate(o->transform(), goal, 1);
    for (int i = 0; i < 60; ++i) world.Step(kFrame);
    EXPECT_TRUE(scaled);
    EXPECT_EQ(o->transform()->localScale(), Vec3(1, 0.25f, 1));
    EXPECT_LT(AngleBetween(o->transform()->rotation(), goal), 0.01f);
}

TEST(Tween, EndsWithoutCallbackWhenItsObjectIsDestroyed) {
    World world;
    GameObject* o = world.CreateObject("o");
    int calls = 0;
    Tween t = Tween::MoveLocal(o->transform(), Vec3(1, 0, 0), 1).setOnComplete([&] { ++calls; });
    world.Step(kFrame);
    world.Destroy(o);
    // 90 more frames outlast the one-second duration, so a tween that survived its object would
    // have called back by now.
    for (int i = 0; i < 90; ++i) world.Step(kFrame);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(t.isActive());
}
