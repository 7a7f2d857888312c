#include <gtest/gtest.h>

#include <map>

#include "../shell/play_scene_fixture.h"
#include "levels/tutorial/route_hint_triggers.h"
#include "levels/tutorial/truck_parking.h"
#include "levels/tutorial/tutorial_level.h"
#include "platform/input/axes.h"
#include "platform/physics/collider.h"
#include "platform/ui/button.h"
#include "platform/vehicles/vehicle_camera.h"

using namespace cw;

namespace {

// Level 1 of a play scene is the tutorial group, wired as the scene data wires it; the
// follow camera sits outside the group as in the real scene.
const char* kTutorial = R"(, {"name": "VehicleCamera", "components": [{"type": "VehicleCamera"}]},
  {"name": "UI", "children": [
    {"name": "btnMission", "components": [{"type": "Button"}]},
    {"name": "TruckControls", "active": false}, {"name": "CraneControls", "active": false},
    {"name": "MixtureControls"}, {"name": "WellDoneText"}, {"name": "CraneControlTut"},
    {"name": "gas"}, {"name": "rev"}, {"name": "brake"}, {"name": "left"}, {"name": "right"},
    {"name": "arrow1"}, {"name": "arrow2"},
    {"name": "slewLeft"}, {"name": "slewRight"}, {"name": "trolleyOut"}, {"name": "trolleyIn"},
    {"name": "ropeDown"}, {"name": "ropeUp"}]},
  {"name": "Levels", "children": [{"name": "Level1", "active": false,
    "components": [{"type": "Level_1.Level1",
      "TruckControls": "UI/TruckControls", "CraneControls": "UI/CraneControls",
      "MixtureControls": "UI/MixtureControls", "Truck": "Levels/Level1/Truck",
      "missionbtn": "UI/btnMission", "gas_tut": "UI/gas", "Rev_tut": "UI/rev",
      "brak_tut": "UI/brake", "left_tut": "UI/left", "rigt_tut": "UI/right",
      "BodyLeft_tut": "UI/slewLeft", "BodyRight_tut": "UI/slewRight",
      "PulyForward_tut": "UI/trolleyOut", "PulyBackward_tut": "UI/trolleyIn",
      "RopeDown_tut": "UI/ropeDown", "RopeUp_tut": "UI/ropeUp",
      "CraneControlTut": "UI/CraneControlTut", "gas_brake": "GasBrake",
      "handbrake": "Handbrake", "steer": "Steer", "ropecontroll": "Rope"},
     {"type": "CraneTutorialAI", "BodyLeft_tut": "UI/slewLeft", "BodyRight_tut": "UI/slewRight",
      "PulyForward_tut": "UI/trolleyOut", "PulyBackward_tut": "UI/trolleyIn",
      "RopeDown_tut": "UI/ropeDown", "RopeUp_tut": "UI/ropeUp"}],
    "children": [
      {"name": "Truck", "tag": "Loader", "components": [{"type": "BoxCollider"}]},
      {"name": "Stranger", "tag": "Player", "components": [{"type": "BoxCollider"}]},
      {"name": "CraneRig", "components": [{"type": "Camera"}]},
      {"name": "BrakeHere", "components": [{"type": "BrakeTutorialScript", "Brak_tut": "UI/brake"}]},
      {"name": "LeftHere", "components": [{"type": "LeftTutorialTrigger", "left_tut": "UI/left"}]},
      {"name": "RightHere", "components": [{"type": "MoveRightTriggerScript",
        "Rigt_tut": "UI/right", "Arrow1": "UI/arrow1"}]},
      {"name": "ReverseHere", "components": [{"type": "ReverseTutorialtrigger", "Revers_tut": "UI/rev"}]},
      {"name": "ArrowOff", "components": [{"type": "OffPointingArrow", "Arrow": "UI/arrow2"}]},
      {"name": "Bay", "components": [{"type": "Level_1.TruckParking",
        "WellDoneText": "UI/WellDoneText", "TruckControls": "UI/TruckControls",
        "CraneControls": "UI/CraneControls", "Accelerat": "UI/gas", "Reverse": "UI/rev",
        "Brake": "UI/brake", "Left": "UI/left", "Right": "UI/right",
        "VehicleCamera": "VehicleCamera", "rigCamera": "Levels/Level1/CraneRig"}]}]}]})";

const char* kTruckHints[] = {"UI/gas", "UI/rev", "UI/brake", "UI/left", "UI/right"};
const char* kCraneHints[] = {"UI/slewLeft",  "UI/slewRight", "UI/trolleyOut",
                             "UI/trolleyIn", "UI/ropeDown",  "UI/ropeUp"};

class Tutorial : public PlaySceneTest {
protected:
    void SetUp() override {
        Preferences::Instance().SetLevel(1);
        f.addScene("GamePlay", PlaySceneJsonWithLevels(R"("Levels/Level1")", "", kTutorial));
        f.load("GamePlay");
        step();
        gm = GameManager::instance;
        level = f.find("Levels/Level1")->GetComponent<Level_1::Level1>();
    }
    void TearDown() override {
        for (const char* axis : {"GasBrake", "Handbrake", "Steer", "MCLR", "MCUD", "Rope"})
            TouchInput::SetAxis(axis, 0);
    }
    // Delivers an entry or exit of the truck (or the stranger) as the physics would.
    void enter(const std::string& trigger, const char* who = "Truck") {
        f.find("Levels/Level1/" + trigger)
            ->GetComponent<Behaviour>()
            ->OnTriggerEnter(*collider(who));
    }
    void leave(const std::string& trigger, const char* who = "Truck") {
        f.find("Levels/Level1/" + trigger)
            ->GetComponent<Behaviour>()
            ->OnTriggerExit(*collider(who));
    }
    Collider* collider(const char* who) {
        return f.find(std::string("Levels/Level1/") + who)->GetComponent<Collider>();
    }
    std::vector<std::string> shown(const std::vector<const char*>& paths) {
        std::vector<std::string> out;
        for (const char* p : paths)
            if (active(p)) out.push_back(p);
        return out;
    }
    void showAll(const std::vector<const char*>& paths) {
        for (const char* p : paths) f.find(p)->SetActive(true);
    }
    Level_1::Level1* level = nullptr;
};

TEST_F(Tutorial, StartsInTheTruckPhase) {
    EXPECT_EQ(Level_1::Level1::choose, 1);
    // The truck's panel comes up a frame after the level starts.
    EXPECT_FALSE(active("UI/TruckControls"));
    step();
    EXPECT_TRUE(active("UI/TruckControls"));
    for (const char* hidden : {"UI/CraneControls", "UI/MixtureControls", "UI/CraneControlTut",
                               "UI/WellDoneText", "Levels/Level1/CraneRig"})
        EXPECT_FALSE(active(hidden)) << hidden;
    EXPECT_EQ(level->vehicleCamera, f.find("VehicleCamera")->GetComponent<VehicleCamera>());
    EXPECT_EQ(level->vehicleCamera->follow, f.find("Levels/Level1/Truck")->transform());
    // Only the hint no trigger manages is up before the truck reaches any trigger.
    EXPECT_EQ(shown({std::begin(kTruckHints), std::end(kTruckHints)}),
              (std::vector<std::string>{"UI/gas"}));
    // The crane's hints start at "slew right".
    EXPECT_EQ(shown({std::begin(kCraneHints), std::end(kCraneHints)}),
              (std::vector<std::string>{"UI/slewRight"}));
}

TEST_F(Tutorial, EachTruckHintGoesWithItsOwnControlOnly) {
    struct Case {
        const char* axis;
        float value;
        std::vector<std::string> gone;
    };
    const Case cases[] = {
        {"GasBrake", 1, {"UI/gas"}},
        {"GasBrake", 0.2f, {"UI/gas"}},
        {"GasBrake", -1, {"UI/gas", "UI/rev"}},  // reversing is gas too
        {"Handbrake", 1, {"UI/brake"}},
        {"Steer", -1, {"UI/left"}},
        {"Steer", 0.5f, {"UI/right"}},
        {"MCLR", -1, {}},
    };
    const std::vector<const char*> hints(std::begin(kTruckHints), std::end(kTruckHints));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.axis << " " << c.value);
        showAll(hints);
        TouchInput::SetAxis(c.axis, c.value);
        step();
        TouchInput::SetAxis(c.axis, 0);
        std::vector<std::string> gone;
        for (const char* h : hints)
            if (!active(h)) gone.push_back(h);
        EXPECT_EQ(gone, c.gone);
    }
}

TEST_F(Tutorial, RouteTriggersShowTheirHintsForTheTruckOnly) {
    const std::map<std::string, const char*> hintOf = {{"BrakeHere", "UI/brake"},
                                                       {"LeftHere", "UI/left"},
                                                       {"RightHere", "UI/right"},
                                                       {"ReverseHere", "UI/rev"}};
    for (const auto& [trigger, hint] : hintOf) {
        SCOPED_TRACE(trigger);
        enter(trigger, "Stranger");
        EXPECT_FALSE(active(hint));
        enter(trigger);
        EXPECT_TRUE(active(hint));
    }
    leave("BrakeHere");
    EXPECT_TRUE(active("UI/brake"));
    // Leaving the right-turn point takes its arrow down; coming back shows the hint again.
    leave("RightHere", "Stranger");
    EXPECT_TRUE(active("UI/arrow1"));
    TouchInput::SetAxis("Steer", 1);
    step();
    EXPECT_FALSE(active("UI/right"));
    leave("RightHere");
    EXPECT_FALSE(active("UI/arrow1"));
    enter("RightHere");
    EXPECT_TRUE(active("UI/right"));

    enter("ArrowOff");
    leave("ArrowOff", "Stranger");
    EXPECT_TRUE(active("UI/arrow2"));
    leave("ArrowOff");
    EXPECT_FALSE(active("UI/arrow2"));
}

TEST_F(Tutorial, ParkingShowsWellDoneForTwoSecondsThenHandsOverToTheCrane) {
    enter("RightHere");
    enter("Bay", "Stranger");
    EXPECT_FALSE(active("UI/WellDoneText"));
    enter("Bay");
    EXPECT_TRUE(active("UI/WellDoneText"));
    stepSeconds(1.9);
    EXPECT_TRUE(active("UI/WellDoneText"));
    EXPECT_TRUE(active("UI/TruckControls"));
    EXPECT_FALSE(active("Levels/Level1/CraneRig"));
    EXPECT_EQ(Level_1::Level1::choose, 1);

    stepSeconds(0.15);
    EXPECT_EQ(Level_1::Level1::choose, 2);
    EXPECT_FALSE(active("UI/WellDoneText"));
    EXPECT_TRUE(active("Levels/Level1/CraneRig"));
    EXPECT_FALSE(active("VehicleCamera"));
    EXPECT_FALSE(active("UI/TruckControls"));
    EXPECT_TRUE(active("UI/CraneControls"));
    EXPECT_EQ(shown({std::begin(kTruckHints), std::end(kTruckHints)}), std::vector<std::string>{});
    step();
    EXPECT_TRUE(active("UI/CraneControlTut"));
    // The truck's controls no longer touch hints once the crane is on.
    f.find("UI/left")->SetActive(true);
    TouchInput::SetAxis("Steer", -1);
    step();
    EXPECT_TRUE(active("UI/left"));
}

TEST_F(Tutorial, EachEntryIntoTheBayHandsOverAgainTwoSecondsLater) {
    enter("Bay");
    stepSeconds(1);
    enter("Bay");
    stepSeconds(1.05);
    EXPECT_TRUE(active("UI/CraneControls"));
    EXPECT_FALSE(active("UI/WellDoneText"));  // the first hand-over hides what the second showed
    f.find("UI/TruckControls")->SetActive(true);
    stepSeconds(0.5);
    EXPECT_TRUE(active("UI/TruckControls"));
    stepSeconds(0.55);
    EXPECT_FALSE(active("UI/TruckControls"));
    EXPECT_EQ(Level_1::Level1::choose, 2);
}

TEST_F(Tutorial, CraneHintsLeadFromSlewToTrolleyToRope) {
    Level_1::Level1::choose = 2;
    const std::vector<const char*> hints(std::begin(kCraneHints), std::end(kCraneHints));
    struct Move {
        const char* axis;
        float value;
        std::vector<std::string> shown;  // afterwards
    };
    const Move moves[] = {
        {"MCLR", 1, {"UI/slewRight"}},      // slew left is already down: nothing changes
        {"MCLR", -0.5f, {"UI/slewRight"}},  // only a full press counts
        {"MCLR", -1, {"UI/trolleyOut"}},
        {"MCUD", 1, {"UI/trolleyOut"}},
        {"MCUD", -1, {"UI/trolleyIn", "UI/ropeDown"}},
        {"MCUD", 1, {"UI/ropeDown"}},
        {"Rope", 0.9f, {"UI/ropeDown"}},
        {"Rope", 1, {"UI/ropeUp"}},
        {"Rope", -1, {}},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(testing::Message() << m.axis << " " << m.value);
        TouchInput::SetAxis(m.axis, m.value);
        step();
        TouchInput::SetAxis(m.axis, 0);
        EXPECT_EQ(shown(hints), m.shown);
    }
    EXPECT_EQ(level->StateRope, -1);
}

TEST_F(Tutorial, ClosingTheBriefingTwiceStartsOneCountdown) {
    Button* mission = f.find("UI/btnMission")->GetComponent<Button>();
    stepSeconds(3);
    EXPECT_EQ(gm->time, 0);
    mission->Click();
    mission->Click();
    EXPECT_EQ(gm->timer->text, "199");
    stepSeconds(10.5);
    EXPECT_EQ(gm->time, 189);
    EXPECT_EQ(f.log.count("TImer"), 1);
}

TEST_F(Tutorial, ANewRunStartsWithTheTruckAfterAnEarlierOneReachedTheCrane) {
    Level_1::Level1::choose = 2;
    f.load("GamePlay");
    step();
    EXPECT_EQ(Level_1::Level1::choose, 1);
    EXPECT_FALSE(active("UI/CraneControlTut"));
}

}  // namespace
