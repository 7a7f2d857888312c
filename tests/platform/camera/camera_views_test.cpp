#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/camera/camera_views.h"
#include "platform/camera/follow_view.h"
#include "platform/camera/mounted_view.h"
#include "platform/camera/orbit_view.h"
#include "platform/core/world.h"
#include "platform/graphics/camera.h"
#include "platform/input/screen_gestures.h"
#include "platform/ui/ui_system.h"

using namespace cw;

namespace {

constexpr float kDt = 1.0f / 60.0f;

template <class V>
V* addView(GameObject* o, const char* label) {
    auto* v = o->AddComponent<V>();
    v->label = label;
    return v;
}

std::string label(const CameraViews& views) {
    return views.currentView() ? views.currentView()->label : "(none)";
}

// Whether a point lies inside the picture the camera draws at 16:9.
bool inFrame(const Camera& camera, const Vec3& point) {
    const glm::vec4 clip =
        camera.ProjectionMatrix(16.0f / 9.0f) * camera.ViewMatrix() * glm::vec4(point, 1.0f);
    if (clip.w <= 0) return false;
    const Vec3 ndc = Vec3(clip) / clip.w;
    return std::abs(ndc.x) < 1 && std::abs(ndc.y) < 1;
}

}  // namespace

TEST(CameraViews, OneViewIsOnAndTheButtonCyclesTheDrawingCameraInOrderAndWraps) {
    World world;
    GameObject* target = world.CreateObject("Machine");
    auto addCamera = [&](const char* name, float depth, int32_t start) {
        GameObject* o = world.CreateObject(name);
        o->AddComponent<Camera>()->depth = depth;
        auto* views = o->AddComponent<CameraViews>();
        views->current = start;
        addView<FollowView>(o, "CHASE")->follow = target->transform();
        addView<OrbitView>(o, "ORBIT")->target = target->transform();
        addView<MountedView>(o, "CAB")->mount = target->transform();
        return views;
    };
    CameraViews* front = addCamera("Front", 2, 1);  // scene data starts it in its second view
    CameraViews* back = addCamera("Back", 0, 0);
    auto* button = world.CreateObject("Button")->AddComponent<CameraSwitch>();
    world.Step(kDt);

    auto enabledLabels = [](const CameraViews& v) {
        std::vector<std::string> on;
        for (CameraView* view : v.views())
            if (view->enabled()) on.push_back(view->label);
        return on;
    };
    EXPECT_EQ(enabledLabels(*front), std::vector<std::string>{"ORBIT"});
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        button->NextView();
        world.Step(kDt);
        seen.push_back(label(*front));
        EXPECT_EQ(enabledLabels(*front).size(), 1u);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"CAB", "CHASE", "ORBIT", "CAB"}));
    EXPECT_EQ(label(*back), "CHASE");  // the camera not drawing is left alone

    // Hiding the drawing camera hands the button to the next one, as a level's hand-over does.
    front->gameObject()->SetActive(false);
    button->NextView();
    EXPECT_EQ(label(*back), "ORBIT");

    // A start view past the list wraps round rather than leaving the camera without a view.
    GameObject* odd = world.CreateObject("Odd");
    auto* oddViews = odd->AddComponent<CameraViews>();
    oddViews->current = 5;
    addView<FollowView>(odd, "A");
    addView<FollowView>(odd, "B");
    oddViews->OnEnable();
    EXPECT_EQ(label(*oddViews), "B");
}

TEST(OrbitView, DragTurnsAndPinchOrWheelZoomsWithinTheLimits) {
    struct Case {
        const char* what;
        Vec2 drag;    // pixels, one pointer
        float pinch;  // finger span after / before; 1: none
        float wheel;  // notches
        float yaw, pitch, distance;
    };
    // Screen 1000 px high, 240 degrees a screen: 1 px turns 0.24 degrees. Start: yaw 0, pitch 20,
    // distance 12, pitch 5..80, distance 4..40.
    const Case cases[] = {
        {"drag right turns the scene right", {100, 0}, 1, 0, -24, 20, 12},
        {"drag down looks from higher", {0, 100}, 1, 0, 0, 44, 12},
        {"drag far down stops at the top limit", {0, 2000}, 1, 0, 0, 80, 12},
        {"drag far up stops at the low limit", {0, -2000}, 1, 0, 0, 5, 12},
        {"a long drag sideways wraps the yaw", {-1000, 0}, 1, 0, -120, 20, 12},
        {"fingers apart move in", {0, 0}, 2, 0, 0, 20, 6},
        {"fingers far apart stop at the near limit", {0, 0}, 10, 0, 0, 20, 4},
        {"fingers together move out, up to the far limit", {0, 0}, 0.1f, 0, 0, 20, 40},
        {"wheel forward moves in", {0, 0}, 1, 2, 0, 20, 12 * 0.88f * 0.88f},
        {"wheel back far stops at the far limit", {0, 0}, 1, -40, 0, 20, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World world;
        world.GetSystem<UiSystem>().SetScreenSize({1600, 1000});
        GameObject* target = world.CreateObject("Machine");
        target->transform()->setPosition(Vec3(5, 0, 5));
        GameObject* cam = world.CreateObject("Cam");
        auto* orbit = cam->AddComponent<OrbitView>();
        orbit->target = target->transform();
        world.Step(kDt);

        auto& gestures = world.GetSystem<ScreenGestures>();
        if (c.drag != Vec2(0)) {
            gestures.PointerDown({-1, {800, 500}});
            // Dragged in steps, as a mouse reports it.
            for (int i = 1; i <= 10; ++i)
                gestures.PointerMove({-1, Vec2(800, 500) + c.drag * (i / 10.0f)});
            gestures.PointerUp({-1, Vec2(800, 500) + c.drag});
        }
        if (c.pinch != 1) {
            gestures.PointerDown({0, {700, 500}});
            gestures.PointerDown({1, {900, 500}});
            gestures.PointerMove({1, {700 + 200 * c.pinch, 500}});
        }
        if (c.wheel != 0) gestures.Wheel(c.wheel);
        world.Step(kDt);
        EXPECT_NEAR(orbit->yaw, c.yaw, 1e-3f);
        EXPECT_NEAR(orbit->pitch, c.pitch, 1e-3f);
        EXPECT_NEAR(orbit->distance, c.distance, 1e-3f);
        const Vec3 centre = target->transform()->position() + orbit->targetOffset;
        EXPECT_NEAR(glm::distance(cam->transform()->position(), centre), c.distance, 1e-3f);
        EXPECT_GT(glm::dot(cam->transform()->forward(),
                           glm::normalize(centre - cam->transform()->position())),
                  0.9999f);
        // The frame's gesture is used once: the next frame leaves the view where it is.
        world.Step(kDt);
        EXPECT_NEAR(orbit->distance, c.distance, 1e-3f);
        EXPECT_NEAR(orbit->pitch, c.pitch, 1e-3f);
    }
}

TEST(ScreenGestures, AMouseMovingWithNoButtonHeldTurnsNothing) {
    World world;
    auto& gestures = world.GetSystem<ScreenGestures>();
    gestures.PointerMove({-1, {10, 10}});
    gestures.PointerMove({-1, {300, 10}});
    EXPECT_EQ(gestures.drag(), Vec2(0));
    EXPECT_EQ(gestures.zoom(), 1.0f);
}

// A view of the hook framed from its jib's side: a fixed camera loses a hook carried half way
// round; this one keeps it in frame all the way.
TEST(FollowView, AHookFollowedInItsJibsFrameStaysInFrameThroughAHalfTurn) {
    World world;
    GameObject* slewing = world.CreateObject("Slewing");
    slewing->transform()->setPosition(Vec3(0, 11, 0));
    GameObject* hook = world.CreateObject("Hook");
    auto hookAt = [&](float yaw) {
        slewing->transform()->setLocalEulerAngles(Vec3(0, yaw, 0));
        hook->transform()->setPosition(slewing->transform()->TransformPoint(Vec3(0, -6, 12)));
    };
    hookAt(0);
    GameObject* cam = world.CreateObject("Cam");
    auto* camera = cam->AddComponent<Camera>();
    camera->fieldOfView = 55;
    auto* view = cam->AddComponent<FollowView>();
    view->follow = hook->transform();
    view->heading = slewing->transform();
    view->distance = 8;
    view->height = 4;
    view->side = -9;
    view->lookHeight = -3;
    world.Step(kDt);
    const Vec3 startEye = cam->transform()->position();
    ASSERT_TRUE(inFrame(*camera, hook->transform()->position()));

    for (int frame = 1; frame <= 26 * 60; ++frame) {  // 7 degrees a second, 182 degrees
        hookAt(-7.0f * static_cast<float>(frame) * kDt);
        world.Step(kDt);
        ASSERT_TRUE(inFrame(*camera, hook->transform()->position())) << "frame " << frame;
    }
    // The view went round with the jib, where a camera left at its first pose sees nothing.
    EXPECT_GT(glm::distance(cam->transform()->position(), startEye), 15.0f);
}

TEST(MountedView, RidesItsMountAndTurnsToWhatItWatches) {
    World world;
    GameObject* cab = world.CreateObject("Cab");
    GameObject* hook = world.CreateObject("Hook");
    hook->transform()->setPosition(Vec3(0, 2, 20));
    auto* view = world.CreateObject("Cam")->AddComponent<MountedView>();
    view->mount = cab->transform();
    view->localPosition = Vec3(0, 1, 0);
    cab->transform()->setPositionAndRotation(Vec3(3, 10, 0), EulerToQuat(Vec3(0, 90, 0)));
    world.Step(kDt);
    EXPECT_NEAR(glm::distance(view->transform()->position(), Vec3(3, 11, 0)), 0.0f, 1e-4f);
    EXPECT_NEAR(view->transform()->forward().x, 1.0f, 1e-4f);  // looking out along the cab
    view->lookAt = hook->transform();
    world.Step(kDt);
    EXPECT_GT(
        glm::dot(view->transform()->forward(), glm::normalize(Vec3(0, 2, 20) - Vec3(3, 11, 0))),
        0.9999f);
}
