#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/camera/camera_view.h"
#include "platform/camera/camera_views.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/graphics/camera.h"
#include "platform/input/axes.h"
#include "platform/scene/scene_library.h"
#include "platform/ui/ui_system.h"
#include "shell/preferences.h"

// The views each machine's camera offers, worked through the camera button of its panel in the
// real play scene.
namespace {

class MachineViews : public ::testing::Test {
protected:
    void load(int level) {
        Preferences::Instance().SetLevel(level);
        world.SetSceneSource(&library);
        world.LoadScene("GamePlay");
        step(0.5f);
        ASSERT_TRUE(ui().ClickObject(*world.FindPath("Canvas/pnMission/btnMission")));
        step(0.5f);
    }
    cw::UiSystem& ui() { return world.GetSystem<cw::UiSystem>(); }
    void step(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) world.Step(1.0f / 60.0f);
    }
    std::string drawing() {
        cw::Camera* camera = cw::Camera::Drawing(world);
        return camera ? camera->gameObject()->path() : "(none)";
    }
    std::string view() {
        cw::CameraViews* views = cw::CameraViews::OfDrawingCamera(world);
        return views && views->currentView() ? views->currentView()->label : "(none)";
    }
    // Whether a point lies inside the picture the drawing camera takes at 16:9.
    bool inFrame(const cw::Vec3& point) {
        const cw::Camera* camera = cw::Camera::Drawing(world);
        const glm::vec4 clip =
            camera->ProjectionMatrix(16.0f / 9.0f) * camera->ViewMatrix() * glm::vec4(point, 1.0f);
        if (clip.w <= 0) return false;
        return std::abs(clip.x / clip.w) < 1 && std::abs(clip.y / clip.w) < 1;
    }

    cw::SceneLibrary library{CW_DEFAULT_DATA_DIR};
    cw::World world;
};

TEST_F(MachineViews, TheCameraButtonCyclesTheViewsOfEachMachineFromTheOneThatShowsTheJob) {
    struct Machine {
        int level;
        const char* camera;  // the camera object that draws when the level starts
        const char* panel;   // the control panel whose camera button is pressed
        std::vector<std::string> cycle;
    };
    const Machine machines[] = {
        {2, "Levels/Level2/Truck/ChaseView", "TruckControls", {"CHASE", "ORBIT", "CAB"}},
        {3, "Levels/Level3/TowerCrane/View", "CraneControls", {"HOOK", "ORBIT", "CAB"}},
        // The truck-and-crane job starts on the truck, though its crane has a camera too.
        {7, "Levels/Level7/Truck/ChaseView", "TruckControls", {"CHASE", "ORBIT", "CAB"}},
    };
    for (const Machine& m : machines) {
        SCOPED_TRACE(m.camera);
        load(m.level);
        EXPECT_EQ(drawing(), m.camera);
        std::vector<std::string> seen{view()};
        cw::GameObject* button = world.FindPath(std::string("Canvas/") + m.panel + "/btnCamera");
        ASSERT_NE(button, nullptr);
        for (size_t i = 0; i < m.cycle.size(); ++i) {
            ASSERT_TRUE(ui().ClickObject(*button));
            step(0.1f);
            seen.push_back(view());
        }
        std::vector<std::string> wanted = m.cycle;
        wanted.push_back(m.cycle.front());  // round again
        EXPECT_EQ(seen, wanted);
        // The key and the pad's button reach the same button.
        ASSERT_TRUE(ui().Command("camera"));
        EXPECT_EQ(view(), m.cycle[1]);
    }
}

// The crane's one fixed camera used to lose the hook once the jib had turned half way round.
TEST_F(MachineViews, TheHookViewKeepsTheHookInFrameThroughAHalfTurnOfTheCrane) {
    load(3);
    ASSERT_EQ(view(), "HOOK");
    const cw::Transform* hook = world.FindPath("Levels/Level3/TowerCrane/Hook")->transform();
    const cw::Transform* slewing = world.FindPath("Levels/Level3/TowerCrane/Slewing")->transform();
    ASSERT_TRUE(inFrame(hook->position()));
    world.GetSystem<cw::Axes>().Set("MCLR", 1);
    float turned = 0;
    cw::Vec3 before = slewing->forward();
    for (int frame = 0; frame < 60 * 40 && turned < 180; ++frame) {
        world.Step(1.0f / 60.0f);
        const cw::Vec3 now = slewing->forward();
        turned += glm::degrees(std::acos(std::min(1.0f, glm::dot(before, now))));
        before = now;
        ASSERT_TRUE(inFrame(hook->position())) << "lost the hook " << turned << " degrees round";
    }
    ASSERT_GE(turned, 180.0f);
    world.GetSystem<cw::Axes>().Set("MCLR", 0);
    step(3);
    EXPECT_TRUE(inFrame(hook->position()));
}

}  // namespace
