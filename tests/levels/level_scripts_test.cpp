#include <gtest/gtest.h>

#include "platform/vehicles/vehicle_camera.h"

#include "levels/scripts/pour_count_level.h"
#include "levels/scripts/truck_and_crane_level.h"
#include "platform/input/axes.h"
#include "platform/ui/button.h"
#include "shell/play_scene_fixture.h"

namespace {

using LevelScriptsTest = PlaySceneTest;

// Level 1 carries the mixer script, level 2 the crane-job script; both share a mission button.
const char* kLevelObjects = R"(, {"name": "Props", "children": [
    {"name": "btnMission", "components": [{"type": "Button"}]},
    {"name": "vehicleCamera"}, {"name": "Roof"}, {"name": "Mixture"},
    {"name": "MixtureControls", "active": false}, {"name": "TruckControls"},
    {"name": "CraneControls", "active": false}, {"name": "TruckTut"}, {"name": "CraneTut"},
    {"name": "WellDoneText"}]},
  {"name": "Scripts", "children": [
    {"name": "L1", "active": false, "components": [{"type": "Level1",
      "MixtureControls": "Props/MixtureControls", "vehicleCamera": "Props/vehicleCamera",
      "missionbtn": "Props/btnMission", "Mixture": "Props/Mixture", "Roof": "Props/Roof"}]},
    {"name": "L2", "active": false, "components": [{"type": "Level_4.Level4",
      "missionbtn": "Props/btnMission", "VehicleCamera": "Props/vehicleCamera",
      "TruckTut": "Props/TruckTut", "CraneTut": "Props/CraneTut",
      "TruckControls": "Props/TruckControls", "CraneControls": "Props/CraneControls",
      "WellDoneText": "Props/WellDoneText", "MixtureController": "Props/MixtureControls"}]},
    {"name": "L3", "active": false, "components": [{"type": "Level7",
      "missionbtn": "Props/btnMission", "TruckTut": "Props/TruckTut", "CraneTut": "Props/CraneTut",
      "MixtureControls": "Props/MixtureControls", "TruckControls": "Props/TruckControls",
      "CraneControls": "Props/CraneControls", "Crane": "Props/Roof",
      "WellDoneText": "Props/WellDoneText"}]}]})";

const char* kLevels = R"("Scripts/L1", "Scripts/L2", "Scripts/L3")";

class LevelScripts : public LevelScriptsTest {
protected:
    void playLevel(int n) {
        Preferences::Instance().SetLevel(n);
        f.addScene("GamePlay", PlaySceneJsonWithLevels(kLevels, "", kLevelObjects));
        f.load("GamePlay");
        step();
        gm = GameManager::instance;
    }
    cw::Button* mission() { return f.find("Props/btnMission")->GetComponent<cw::Button>(); }
};

TEST_F(LevelScripts, MixerLevelShowsItsPanelAndHidesCameraAndRoof) {
    playLevel(1);
    EXPECT_TRUE(active("Props/MixtureControls"));
    EXPECT_FALSE(active("Props/vehicleCamera"));
    EXPECT_FALSE(active("Props/Roof"));
}

TEST_F(LevelScripts, MixerLevelIsWonThreeSecondsAfterThe300thPourFrame) {
    playLevel(1);
    auto* level = f.find("Scripts/L1")->GetComponent<Level1>();
    cw::TouchInput::SetAxis("Mixture", 1);
    while (level->UnloadCount < 299) step();
    EXPECT_FALSE(active("Props/Roof"));
    step();
    EXPECT_EQ(level->UnloadCount, 300);
    EXPECT_TRUE(active("Props/Roof"));
    EXPECT_FALSE(active("Props/Mixture"));
    stepSeconds(2.9);
    EXPECT_FALSE(gm->isCompleted);
    stepSeconds(0.2);
    EXPECT_TRUE(gm->isCompleted);
    stepSeconds(3);
    EXPECT_EQ(f.log.count("Level Complete Fun"), 1);
}

TEST_F(LevelScripts, MixerLevelCountsOnlyFramesAtFullAxis) {
    playLevel(1);
    auto* level = f.find("Scripts/L1")->GetComponent<Level1>();
    cw::TouchInput::SetAxis("Mixture", 0.99f);
    step(400);
    EXPECT_EQ(level->StateBody, 0);
    EXPECT_EQ(level->UnloadCount, 0);
    // Pauses in pouring keep the count.
    cw::TouchInput::SetAxis("Mixture", 1);
    step(10);
    cw::TouchInput::SetAxis("Mixture", 0);
    step(10);
    EXPECT_EQ(level->UnloadCount, 10);
    EXPECT_FALSE(gm->isCompleted);
}

TEST_F(LevelScripts, MixerLevelMissionButtonStartsNoCountdown) {
    playLevel(1);
    f.find("Scripts/L1")->GetComponent<Level1>()->LateStart();
    stepSeconds(3);
    EXPECT_TRUE(f.log.contains("TImer"));
    EXPECT_FALSE(GameManager::isTimerActive);
    EXPECT_EQ(gm->time, 0);
}

TEST_F(LevelScripts, CraneJobSetsUpItsPanels) {
    playLevel(2);
    EXPECT_TRUE(active("Props/CraneControls"));
    for (const char* hidden :
         {"Props/vehicleCamera", "Props/TruckTut", "Props/CraneTut", "Props/TruckControls",
          "Props/WellDoneText", "Props/MixtureControls"})
        EXPECT_FALSE(active(hidden)) << hidden;
}

TEST_F(LevelScripts, CraneJobMissionButtonPressedTwiceStartsOneCountdown) {
    playLevel(2);
    mission()->Click();
    EXPECT_EQ(gm->timer->text, "199");
    mission()->Click();
    stepSeconds(10.5);
    EXPECT_EQ(gm->time, 189);  // one tick a second, not two
    EXPECT_EQ(f.log.count("TImer"), 1);
    EXPECT_EQ(mission()->onClick.runtimeListenerCount(), 0);
}

TEST_F(LevelScripts, TimedJobShowsTheTruckPanelAndFollowsTheCrane) {
    cw::GameObject* cam = f.world.CreateObject("VehicleCamera");
    f.world.DontDestroyOnLoad(cam);
    auto* follow = cam->AddComponent<cw::VehicleCamera>();
    playLevel(3);
    EXPECT_TRUE(active("Props/TruckControls"));
    for (const char* hidden : {"Props/TruckTut", "Props/CraneTut", "Props/CraneControls",
                               "Props/MixtureControls", "Props/WellDoneText"})
        EXPECT_FALSE(active(hidden)) << hidden;
    EXPECT_EQ(follow->follow, f.find("Props/Roof")->transform());
    EXPECT_EQ(f.find("Scripts/L3")->GetComponent<Level7>()->vehicleCamera, follow);
}

TEST_F(LevelScripts, TimedJobMissionButtonPressedTwiceStartsOneCountdown) {
    playLevel(3);
    mission()->Click();
    mission()->Click();
    EXPECT_EQ(gm->timer->text, "199");
    stepSeconds(10.5);
    EXPECT_EQ(gm->time, 189);
    EXPECT_EQ(f.log.count("TImer"), 1);
}

// The countdown is chained one-second calls: a frame late each would end seconds late.
class TimedJobCountdown : public LevelScripts, public ::testing::WithParamInterface<int> {};

TEST_P(TimedJobCountdown, EndsTwoHundredSecondsAfterTheMissionButtonAtAnyFrameRate) {
    const int fps = GetParam();
    playLevel(3);
    mission()->Click();
    const unsigned long long start = f.world.clock().frameCount;
    while (!gm->isOver && f.world.clock().frameCount - start < 210ull * fps) f.step(1, 1.0 / fps);
    const double seconds = static_cast<double>(f.world.clock().frameCount - start) / fps;
    EXPECT_NEAR(seconds, 200.0, 1.0 / fps);
    EXPECT_EQ(gm->timer->text, "0");
}

INSTANTIATE_TEST_SUITE_P(FrameRates, TimedJobCountdown, testing::Values(25, 50, 60),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param) + "fps";
                         });

}  // namespace
