#include <gtest/gtest.h>

#include "platform/camera/camera_rig.h"
#include "platform/core/world.h"

using namespace cw;

TEST(CameraRig, FollowsItsAnchorAndSwitchesToANewOne) {
    World world;
    GameObject* first = world.CreateObject("Mixer");
    GameObject* second = world.CreateObject("Roller");
    second->transform()->setPosition(Vec3(50, 0, 0));
    auto* rig = world.CreateObject("Rig")->AddComponent<CameraRig>();
    rig->SetAnchor(first->transform());
    for (int i = 0; i < 300; ++i) world.Step(1.0f / 60.0f);
    EXPECT_NEAR(glm::distance(rig->transform()->position(), Vec3(0, 4, -8)), 0.0f, 0.05f);
    EXPECT_GT(rig->transform()->forward().z, 0.5f);  // looking at the anchor
    rig->SetAnchor(second->transform());
    world.Step(1.0f / 60.0f);
    EXPECT_LT(rig->transform()->position().x, 45.0f);  // eases over rather than jumping
    for (int i = 0; i < 300; ++i) world.Step(1.0f / 60.0f);
    EXPECT_NEAR(glm::distance(rig->transform()->position(), Vec3(50, 4, -8)), 0.0f, 0.05f);
}
