/*
 * Steps two small components in a bare world and compares the transforms they write with values
 * worked out by hand.
 */
#include "machines/wheel_mover.h"

#include <gtest/gtest.h>

#include "machines/raycast_checking.h"
#include "platform/core/world.h"

namespace {

float angleBetween(const cw::Quat& a, const cw::Quat& b) { return cw::AngleBetween(a, b); }

TEST(WheelMover, TurnsAboutXThenZEveryFrameUnscaledByFrameTime) {
    cw::World world;
    auto* mover = world.CreateObject("Wheel")->AddComponent<WheelMover>();
    // Speed times direction gives -10 degrees on each chosen axis in each frame.
    mover->turnSpeed = 10;
    mover->direction = -1;
    mover->X = true;
    mover->Z = true;
    world.Step(0.01f);
    world.Step(0.5f);  // a long frame turns no further

    cw::Quat expected{1, 0, 0, 0};
    for (int i = 0; i < 2; ++i) {
        // Multiplying on the right turns about the wheel's own, already turned axes. The order
        // matters, since X then Z ends in a different pose from Z then X.
        expected = expected * glm::angleAxis(glm::radians(-10.0f), cw::Vec3(1, 0, 0));
        expected = expected * glm::angleAxis(glm::radians(-10.0f), cw::Vec3(0, 0, 1));
    }
    EXPECT_LT(angleBetween(mover->transform()->localRotation(), expected), 0.01f);
}

TEST(RaycastChecking, KeepsTheMarkerAtTheReferencePointEachPhysicsStep) {
    cw::World world;
    cw::GameObject* ref = world.CreateObject("RayPos");
    cw::GameObject* parent = world.CreateObject("Chassis");
    parent->transform()->setPosition({5, 0, 0});
    ref->transform()->SetParent(parent->transform());
    // Under a parent at x 5 this local offset lies at world (5, 1, 2). Copying the local position
    // instead would leave the marker at x 0.
    ref->transform()->setLocalPosition({0, 1, 2});
    auto* probe = world.CreateObject("Probe")->AddComponent<RaycastChecking>();
    probe->raypos = ref;
    probe->temp = world.CreateObject("Marker")->transform();
    world.Step(0.02f);
    const cw::Vec3 p = probe->temp->position();
    EXPECT_NEAR(p.x, 5, 1e-4);
    EXPECT_NEAR(p.y, 1, 1e-4);
    EXPECT_NEAR(p.z, 2, 1e-4);
}

}  // namespace
