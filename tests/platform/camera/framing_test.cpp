#include <gtest/gtest.h>

#include <string>

#include "platform/camera/camera_rig.h"
#include "platform/camera/follow_view.h"
#include "platform/camera/framing.h"
#include "platform/camera/orbit_view.h"
#include "platform/core/world.h"
#include "platform/graphics/camera.h"
#include "platform/ui/ui_system.h"

using namespace cw;

namespace {

constexpr float kMargin = 0.25f;
const Lens kLens{55, 16.0f / 9.0f};

// A camera 8 m behind and 3 m above a machine at the origin, looking along +Z.
const Vec3 kEye{0, 3, -8};
const Vec3 kMachine{0, 1, 0};

}  // namespace

// Wherever the second point lies, the framed eye and turn hold it and the machine inside the
// frame less the margin; a point already inside changes nothing.
TEST(Framing, HoldsTheMachineAndTheKeptPointWhereverThePointLies) {
    struct Case {
        const char* where;
        Vec3 keep;
        bool eyeStays;
    };
    const Case cases[] = {
        {"ahead, already in the picture", {1, 1, 20}, true},
        {"off to the left, within a turn", {-14, 0, 10}, true},
        {"on the ground under the camera", {0, 0, -7}, false},
        {"behind the camera", {0, 0, -30}, false},
        {"high above, a ring to fly through", {0, 40, 10}, false},
        {"far off, a bay down the line", {-20, 0, 300}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const Vec3 eye = FramingEye(kEye, kMachine, c.keep, kLens, kMargin);
        const Quat turn = FramingTurn(eye, kMachine, c.keep, kLens, kMargin);
        EXPECT_TRUE(InFrame(eye, turn, kMachine, kLens, kMargin));
        EXPECT_TRUE(InFrame(eye, turn, c.keep, kLens, kMargin));
        EXPECT_EQ(eye == kEye, c.eyeStays);
        EXPECT_GE(eye.y, kEye.y) << "the eye never drops to frame a point";
    }
    // Already in the picture: the view still looks straight at the machine.
    const Quat straight = FramingTurn(kEye, kMachine, {1, 1, 20}, kLens, kMargin);
    EXPECT_NEAR(glm::dot(straight * Vec3(0, 0, 1), glm::normalize(kMachine - kEye)), 1, 1e-5f);
}

// A follow view told each frame to keep a point behind the machine swings round to hold it; once
// nobody names the point it goes back to the plain chase view; a point that jumps is a cut.
TEST(Framing, FollowViewKeepsANamedPointOnlyWhileItIsNamed) {
    World world;
    world.GetSystem<UiSystem>().SetScreenSize({1280, 720});
    GameObject* machine = world.CreateObject("Machine");
    GameObject* cam = world.CreateObject("Camera");
    auto* camera = cam->AddComponent<Camera>();
    camera->fieldOfView = 55;
    auto* view = cam->AddComponent<FollowView>();
    view->follow = machine->transform();
    auto framed = [&](const Vec3& p) {
        return InFrame(cam->transform()->position(), cam->transform()->rotation(), p, kLens, 0.1f);
    };
    const Vec3 behind(6, 0, -25);
    world.Step(1.0f / 60);
    ASSERT_FALSE(framed(behind));
    for (int i = 0; i < 60; ++i) {
        view->KeepInView(behind);
        world.Step(1.0f / 60);
    }
    EXPECT_TRUE(framed(behind));
    EXPECT_TRUE(framed(machine->transform()->position()));

    // A new target across the site: framed on the very next frame.
    const Vec3 across(-30, 0, 5);
    view->KeepInView(across);
    world.Step(1.0f / 60);
    EXPECT_TRUE(framed(across));

    for (int i = 0; i < 240; ++i) world.Step(1.0f / 60);
    EXPECT_NEAR(cam->transform()->position().z, -view->distance, 0.05f);
    EXPECT_NEAR(cam->transform()->position().x, 0, 0.05f);
}

// The rig (the paving run's camera) and the orbit view (turned by the player) hold a named point
// too, and go back to their own placement once nobody names it; the orbit view stays on the
// side it was turned to, so the screen's left and right keep their meaning.
TEST(Framing, RigAndOrbitViewKeepANamedPointOnlyWhileItIsNamed) {
    struct Case {
        const char* name;
        CameraView* (*add)(GameObject& cam, Transform* machine);
        Vec3 far;  // off the picture, on the view's own side of the machine
    };
    const Case cases[] = {
        {"rig",
         [](GameObject& cam, Transform* machine) -> CameraView* {
             auto* rig = cam.AddComponent<CameraRig>();
             rig->anchor = machine;
             rig->offset = Vec3(6, 8.5f, -8);
             return rig;
         },
         {-20, 0, 18}},
        {"orbit",
         [](GameObject& cam, Transform* machine) -> CameraView* {
             auto* orbit = cam.AddComponent<OrbitView>();
             orbit->target = machine;
             orbit->yaw = 90;  // turned to look across the machine from its left
             orbit->distance = 4.2f;
             return orbit;
         },
         {4, 0, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        world.GetSystem<UiSystem>().SetScreenSize({1280, 720});
        GameObject* machine = world.CreateObject("Machine");
        GameObject* cam = world.CreateObject("Camera");
        cam->AddComponent<Camera>()->fieldOfView = 55;
        CameraView* view = c.add(*cam, machine->transform());
        auto framed = [&](const Vec3& p) {
            return InFrame(cam->transform()->position(), cam->transform()->rotation(), p, kLens,
                           0.1f);
        };
        for (int i = 0; i < 300; ++i) world.Step(1.0f / 60);
        const Vec3 own = cam->transform()->position();
        const Vec3 far = c.far;
        ASSERT_FALSE(framed(far));
        for (int i = 0; i < 120; ++i) {
            view->KeepInView(far);
            world.Step(1.0f / 60);
        }
        EXPECT_TRUE(framed(far));
        EXPECT_TRUE(framed(machine->transform()->position()));
        EXPECT_GT(cam->transform()->position().x * own.x, 0) << "crossed to the other side";

        for (int i = 0; i < 300; ++i) world.Step(1.0f / 60);
        EXPECT_NEAR(glm::distance(cam->transform()->position(), own), 0, 0.05f);
    }
}
