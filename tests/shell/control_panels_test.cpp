#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/input/input_bindings.h"
#include "platform/input/input_map.h"
#include "platform/scene/scene_library.h"
#include "platform/ui/graphics.h"
#include "platform/ui/key_hint.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "shell/game_manager.h"
#include "shell/level_manager.h"
#include "shell/menus/controls_help.h"
#include "shell/preferences.h"

// The play scene's on-screen controls say what they do: each hold button's icon and label match
// the axis and sign it writes, its key hint names the keys that do the same, and on the real
// crane the arrow's direction is the direction the machine moves.
namespace {

const std::string kData = CW_DEFAULT_DATA_DIR;

struct Control {
    std::string axis;
    float value;
    std::string icon, label;
};

// Every hold button of the play scene: panel/button → axis, sign, icon, label.
const std::map<std::string, Control> kControls = {
    {"TruckControls/btnLeft", {"Steer", -1, "◀", "STEER"}},
    {"TruckControls/btnRight", {"Steer", 1, "▶", "STEER"}},
    {"TruckControls/btnGas", {"GasBrake", 1, "▲", "GAS"}},
    {"TruckControls/btnBrake", {"GasBrake", -1, "▼", "BRAKE"}},
    {"TruckControls/btnHandbrake", {"Handbrake", 1, "P", "HANDBRAKE"}},
    {"TruckControls/btnHorn", {"Horn", 1, "♪", "HORN"}},
    {"LoaderControls/btnLeft", {"Steer", -1, "◀", "STEER"}},
    {"LoaderControls/btnRight", {"Steer", 1, "▶", "STEER"}},
    {"LoaderControls/btnGas", {"GasBrake", 1, "▲", "GAS"}},
    {"LoaderControls/btnBrake", {"GasBrake", -1, "▼", "BRAKE"}},
    {"LoaderControls/btnHandbrake", {"Handbrake", 1, "P", "HANDBRAKE"}},
    {"DozerControls/btnLeft", {"Steer", -1, "◀", "STEER"}},
    {"DozerControls/btnRight", {"Steer", 1, "▶", "STEER"}},
    {"DozerControls/btnGas", {"GasBrake", 1, "▲", "GAS"}},
    {"DozerControls/btnBrake", {"GasBrake", -1, "▼", "BRAKE"}},
    {"DozerControls/btnBladeUp", {"BulldozerArm", 1, "▲", "BLADE"}},  // the lift runs reversed
    {"DozerControls/btnBladeDown", {"BulldozerArm", -1, "▼", "BLADE"}},
    {"DozerControls/btnTiltBack", {"BulldozerHand", -1, "↶", "TILT"}},
    {"DozerControls/btnTiltForward", {"BulldozerHand", 1, "↷", "TILT"}},
    {"PalletStackerControls/btnLeft", {"Steer", -1, "◀", "STEER"}},
    {"PalletStackerControls/btnRight", {"Steer", 1, "▶", "STEER"}},
    {"PalletStackerControls/btnGas", {"GasBrake", 1, "▲", "GAS"}},
    {"PalletStackerControls/btnBrake", {"GasBrake", -1, "▼", "BRAKE"}},
    // The robot arm: right runs the gripper toward the arm's Right limit (z falling).
    {"RobotArmControls/btnLeft", {"RobotLeftRight", 1, "◀", "LEFT"}},
    {"RobotArmControls/btnRight", {"RobotLeftRight", -1, "▶", "RIGHT"}},
    {"RobotArmControls/btnUp", {"RobotUpDown", 1, "▲", "UP"}},
    {"RobotArmControls/btnDown", {"RobotUpDown", -1, "▼", "DOWN"}},
    {"RobotArmControls/btnOut", {"RobotForBack", 1, "OUT", "REACH"}},
    {"RobotArmControls/btnIn", {"RobotForBack", -1, "IN", "REACH"}},
    {"FlyerControls/btnLeft", {"Steer", -1, "◀", "TURN"}},
    {"FlyerControls/btnRight", {"Steer", 1, "▶", "TURN"}},
    {"FlyerControls/btnThrust", {"Thrust", 1, "▲", "THRUST"}},
    {"FlyerControls/btnReverse", {"Thrust", -1, "▼", "REVERSE"}},
    {"FlyerControls/btnUp", {"Vertical", 1, "↑", "CLIMB"}},
    {"FlyerControls/btnDown", {"Vertical", -1, "↓", "SINK"}},
    {"CraneControls/btnSlewMinus", {"MCLR", -1, "↺", "SLEW"}},  // counter-clockwise from above
    {"CraneControls/btnSlewPlus", {"MCLR", 1, "↻", "SLEW"}},
    {"CraneControls/btnTrolleyMinus", {"MCUD", -1, "OUT", "TROLLEY"}},
    {"CraneControls/btnTrolleyPlus", {"MCUD", 1, "IN", "TROLLEY"}},
    {"CraneControls/btnRopeMinus", {"Rope", -1, "▲", "HOOK"}},  // hauls in: the hook rises
    {"CraneControls/btnRopePlus", {"Rope", 1, "▼", "HOOK"}},
    // The mobile crane: a step grows the slew angle (counter-clockwise from above) and the boom's.
    {"MobileCraneControls/btnSlewLeft", {"CraneBody", 1, "↺", "SLEW"}},
    {"MobileCraneControls/btnSlewRight", {"CraneBody", -1, "↻", "SLEW"}},
    {"MobileCraneControls/btnTelescopeIn", {"CraneArm", -1, "IN", "TELESCOPE"}},
    {"MobileCraneControls/btnTelescopeOut", {"CraneArm", 1, "OUT", "TELESCOPE"}},
    {"MobileCraneControls/btnBoomUp", {"CraneBoom", 1, "▲", "BOOM"}},
    {"MobileCraneControls/btnBoomDown", {"CraneBoom", -1, "▼", "BOOM"}},
    {"MobileCraneControls/btnRopeMinus", {"Rope", -1, "▲", "HOOK"}},
    {"MobileCraneControls/btnRopePlus", {"Rope", 1, "▼", "HOOK"}},
    {"MixerTruckControls/btnLeft", {"Steer", -1, "◀", "STEER"}},
    {"MixerTruckControls/btnRight", {"Steer", 1, "▶", "STEER"}},
    {"MixerTruckControls/btnGas", {"GasBrake", 1, "▲", "GAS"}},
    {"MixerTruckControls/btnBrake", {"GasBrake", -1, "▼", "BRAKE"}},
    {"MixerTruckControls/btnHandbrake", {"Handbrake", 1, "P", "HANDBRAKE"}},
    {"MixerTruckControls/btnHorn", {"Horn", 1, "♪", "HORN"}},
    {"MixerTruckControls/btnPour", {"Mixture", 1, "▼", "POUR"}},
    {"TruckCraneControls/btnSlewLeft", {"TruckCraneBody", 1, "↺", "SLEW"}},
    {"TruckCraneControls/btnSlewRight", {"TruckCraneBody", -1, "↻", "SLEW"}},
    {"TruckCraneControls/btnBoomIn", {"TruckCraneRod", -1, "IN", "BOOM"}},
    {"TruckCraneControls/btnBoomOut", {"TruckCraneRod", 1, "OUT", "BOOM"}},
    {"TruckCraneControls/btnRopeMinus", {"Rope", -1, "▲", "HOOK"}},
    {"TruckCraneControls/btnRopePlus", {"Rope", 1, "▼", "HOOK"}},
    {"MixtureControls/btnPourMinus", {"Mixture", -1, "▲", "DRUM UP"}},
    {"MixtureControls/btnPourPlus", {"Mixture", 1, "▼", "POUR"}},
    {"TrainControls/btnTrainMinus", {"TrainAcc", -1, "▼", "BRAKE"}},
    {"TrainControls/btnTrainPlus", {"TrainAcc", 1, "▲", "RUN"}},
    // Excavators: a step grows the joint's angle, so +1 slews counter-clockwise seen from above,
    // raises the boom, swings the stick out and tips the bucket open.
    // They drive on their tracks as the bulldozer does.
    {"ExcavatorControls/btnLeft", {"Steer", -1, "◀", "STEER"}},
    {"ExcavatorControls/btnRight", {"Steer", 1, "▶", "STEER"}},
    {"ExcavatorControls/btnGas", {"GasBrake", 1, "▲", "GAS"}},
    {"ExcavatorControls/btnBrake", {"GasBrake", -1, "▼", "BRAKE"}},
    {"CompactExcavatorControls/btnLeft", {"Steer", -1, "◀", "STEER"}},
    {"CompactExcavatorControls/btnRight", {"Steer", 1, "▶", "STEER"}},
    {"CompactExcavatorControls/btnGas", {"GasBrake", 1, "▲", "GAS"}},
    {"CompactExcavatorControls/btnBrake", {"GasBrake", -1, "▼", "BRAKE"}},
    {"CutterExcavatorControls/btnLeft", {"Steer", -1, "◀", "STEER"}},
    {"CutterExcavatorControls/btnRight", {"Steer", 1, "▶", "STEER"}},
    {"CutterExcavatorControls/btnGas", {"GasBrake", 1, "▲", "GAS"}},
    {"CutterExcavatorControls/btnBrake", {"GasBrake", -1, "▼", "BRAKE"}},
    {"ExcavatorControls/btnSlewLeft", {"ExcvatorBody", 1, "↺", "SLEW"}},
    {"ExcavatorControls/btnSlewRight", {"ExcvatorBody", -1, "↻", "SLEW"}},
    {"ExcavatorControls/btnStickIn", {"ExcvatorForeArm", -1, "IN", "STICK"}},
    {"ExcavatorControls/btnStickOut", {"ExcvatorForeArm", 1, "OUT", "STICK"}},
    {"ExcavatorControls/btnBoomDown", {"ExcvatorArm", -1, "▼", "BOOM"}},
    {"ExcavatorControls/btnBoomUp", {"ExcvatorArm", 1, "▲", "BOOM"}},
    {"ExcavatorControls/btnBucketCurl", {"ExcvatorHand", -1, "CURL", "BUCKET"}},
    {"ExcavatorControls/btnBucketDump", {"ExcvatorHand", 1, "DUMP", "BUCKET"}},
    {"CompactExcavatorControls/btnStickIn", {"ExcvatorForeArm", -1, "IN", "STICK"}},
    {"CompactExcavatorControls/btnStickOut", {"ExcvatorForeArm", 1, "OUT", "STICK"}},
    {"CompactExcavatorControls/btnBoomDown", {"ExcvatorArm", -1, "▼", "BOOM"}},
    {"CompactExcavatorControls/btnBoomUp", {"ExcvatorArm", 1, "▲", "BOOM"}},
    {"CompactExcavatorControls/btnBucketCurl", {"ExcvatorHand", -1, "CURL", "BUCKET"}},
    {"CompactExcavatorControls/btnBucketDump", {"ExcvatorHand", 1, "DUMP", "BUCKET"}},
    {"CutterExcavatorControls/btnSlewLeft", {"ExcvatorBody", 1, "↺", "SLEW"}},
    {"CutterExcavatorControls/btnSlewRight", {"ExcvatorBody", -1, "↻", "SLEW"}},
    {"CutterExcavatorControls/btnStickIn", {"ExcvatorForeArm", -1, "IN", "STICK"}},
    {"CutterExcavatorControls/btnStickOut", {"ExcvatorForeArm", 1, "OUT", "STICK"}},
    {"CutterExcavatorControls/btnBoomDown", {"ExcvatorArm", -1, "▼", "BOOM"}},
    {"CutterExcavatorControls/btnBoomUp", {"ExcvatorArm", 1, "▲", "BOOM"}},
};

const cw::Json* component(const cw::Json& object, const std::string& type) {
    if (object.contains("components"))
        for (const auto& c : object["components"])
            if (c["type"] == type) return &c;
    return nullptr;
}

const cw::Json* child(const cw::Json& object, const std::string& name) {
    if (object.contains("children"))
        for (const auto& c : object["children"])
            if (c.value("name", "") == name) return &c;
    return nullptr;
}

std::string text(const cw::Json* object) {
    const cw::Json* t = object ? component(*object, "Text") : nullptr;
    return t ? (*t)["text"].get<std::string>() : "<none>";
}

const cw::Json& canvas(const cw::Json& scene) {
    for (const auto& o : scene["objects"])
        if (o.value("name", "") == "Canvas") return o;
    throw std::runtime_error("no Canvas");
}

}  // namespace

TEST(ControlPanels, EveryHoldButtonShowsTheIconLabelAndKeyOfWhatItWrites) {
    const cw::Json scene = cw::ReadJsonFile(kData + "/scenes/GamePlay.json");
    std::set<std::string> seen;
    for (const auto& entry : canvas(scene)["children"]) {
        // A panel kept in a file of its own is read from that file.
        const cw::Json panel =
            entry.contains("include")
                ? cw::ReadJsonFile(kData + "/" + entry["include"].get<std::string>())
                : entry;
        if (!panel.contains("children")) continue;
        for (const auto& button : panel["children"]) {
            const cw::Json* hold = component(button, "AxisHoldButton");
            if (!hold) continue;
            const std::string where =
                panel["name"].get<std::string>() + "/" + button["name"].get<std::string>();
            SCOPED_TRACE(where);
            seen.insert(where);
            const auto it = kControls.find(where);
            ASSERT_NE(it, kControls.end()) << "an on-screen control missing from the table";
            const Control& want = it->second;
            EXPECT_EQ((*hold)["axis"], want.axis);
            EXPECT_EQ((*hold)["value"].get<float>(), want.value);
            EXPECT_EQ(text(child(button, "Text")), want.icon);
            EXPECT_EQ(text(child(button, "Label")), want.label);
            const cw::Json* key = child(button, "Key");
            const cw::Json* hint = key ? component(*key, "KeyHint") : nullptr;
            ASSERT_NE(hint, nullptr) << "no key hint";
            EXPECT_EQ((*hint)["axis"], want.axis);
            EXPECT_EQ((*hint)["value"].get<float>(), want.value);
        }
    }
    for (const auto& [where, control] : kControls)
        EXPECT_TRUE(seen.count(where)) << where << " is gone";
}

TEST(ControlPanels, KeyHintsNameTheKeysOfTheGamesInputFile) {
    const cw::InputMap map = cw::InputMap::FromFile(kData + "/input.json");
    struct Case {
        std::string axis;
        float value;
        std::string command, hint;
    };
    const Case cases[] = {
        {"Steer", -1, "", "← A"},
        {"Steer", 1, "", "→ D"},
        {"GasBrake", 1, "", "↑ W"},
        {"Rope", -1, "", "Q"},
        {"Rope", 1, "", "E"},
        {"MCUD", -1, "", "↑"},
        {"MCLR", 1, "", "→"},
        {"", 0, "back", "Esc Back"},
        {"Nothing", 1, "", ""},
        // The excavators' arrows drive their tracks, so their slew has keys of its own.
        {"ExcvatorBody", 1, "", "Q"},
        {"ExcvatorBody", -1, "", "E"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cw::KeyHint::HintFor(map, c.axis, c.value, c.command, 2), c.hint)
            << c.axis << c.command;
}

TEST(ControlPanels, HelpListsTouchKeysAndPadForEachControl) {
    const cw::InputMap map = cw::InputMap::FromFile(kData + "/input.json");
    const std::string help = ControlsHelp::Describe(&map);
    for (const char* line :
         {"Hook up:  touch ▲ HOOK  ·  keys Q  ·  pad LB\n",
          "Trolley out:  touch OUT TROLLEY  ·  keys ↑  ·  pad left stick ↑\n",
          "Gas:  touch ▲ GAS  ·  keys ↑ / W  ·  pad left stick ↑\n",
          "Pause, or back one screen:  touch II  ·  keys Esc / Back  ·  pad B / Start\n",
          "Forks up:  touch ▲ FORKS  ·  keys I  ·  pad right stick ↑\n",
          "Let go of the part:  touch ↓ RELEASE  ·  keys T  ·  pad Y\n",
          // A trigger pulls one way only, so each end of the bucket has its own.
          "Bucket curl (not the cutter):  touch CURL BUCKET  ·  keys U  ·  pad LT\n",
          "Bucket dump (not the cutter):  touch DUMP BUCKET  ·  keys O  ·  pad RT\n",
          "Reverse:  touch ▼ REVERSE  ·  keys F  ·  pad LT\n"})
        EXPECT_NE(help.find(line), std::string::npos) << line << "\nin:\n" << help;
    // Without bindings (a touch device) only the buttons are named.
    EXPECT_NE(ControlsHelp::Describe(nullptr).find("Hook up:  touch ▲ HOOK\n"), std::string::npos);
}

// Each control panel of the play scene has its help section, and every control on it (hold
// button, fork trigger or command button with a key hint) has a line there naming its icon and
// label, so a machine or button added without its help is found here.
TEST(ControlPanels, HelpHasALineForEveryControlOfEveryPanel) {
    const std::map<std::string, std::string> kSection = {
        {"TruckControls", "TRUCK"},
        {"LoaderControls", "TIPPER"},
        {"DozerControls", "BULLDOZER"},
        {"CraneControls", "TOWER CRANE"},
        {"MixtureControls", "MIXER"},
        {"MixerTruckControls", "MIXER"},
        {"TrainControls", "TRAIN"},
        {"ExcavatorControls", "EXCAVATORS"},
        {"CompactExcavatorControls", "EXCAVATORS"},
        {"CutterExcavatorControls", "EXCAVATORS"},
        {"MobileCraneControls", "MOBILE CRANE"},
        {"TruckCraneControls", "TRUCK CRANE"},
        {"PalletStackerControls", "PALLET STACKER"},
        {"RobotArmControls", "ROBOT ARM"},
        {"FlyerControls", "FLYER"},
    };
    const cw::Json scene = cw::ReadJsonFile(kData + "/scenes/GamePlay.json");
    for (const auto& entry : canvas(scene)["children"]) {
        const cw::Json panel =
            entry.contains("include")
                ? cw::ReadJsonFile(kData + "/" + entry["include"].get<std::string>())
                : entry;
        const std::string name = panel.value("name", "");
        if (name.size() < 8 || name.substr(name.size() - 8) != "Controls") continue;
        SCOPED_TRACE(name);
        const auto section = kSection.find(name);
        ASSERT_NE(section, kSection.end()) << "a control panel without a help section";
        const std::string help = ControlsHelp::Describe(nullptr, {section->second});
        ASSERT_FALSE(help.empty()) << section->second << " is not in the help";
        for (const auto& button : panel["children"]) {
            const cw::Json* key = child(button, "Key");
            if (!key || !component(*key, "KeyHint")) continue;
            const std::string icon = text(child(button, "Text"));
            const std::string label = text(child(button, "Label"));
            bool found = false;
            for (size_t at = 0, end; at < help.size() && !found; at = end + 1) {
                end = help.find('\n', at);
                const std::string line = help.substr(at, end - at);
                const size_t touch = line.find("touch ");
                found = touch != std::string::npos && line.find(icon, touch) != std::string::npos &&
                        line.find(" " + label, touch) != std::string::npos;
            }
            EXPECT_TRUE(found) << button["name"] << " (" << icon << " " << label
                               << ") has no line in:\n"
                               << help;
        }
    }
}

// The real tower crane of level 3, worked through its on-screen buttons.
class CranePanel : public ::testing::Test {
protected:
    void SetUp() override {
        Preferences::Instance().SetLevel(3);
        world.SetSceneSource(&library);
        world.LoadScene("GamePlay");
        step(0.5f);
        ASSERT_TRUE(ui().ClickObject(*world.FindPath("Canvas/pnMission/btnMission")));
        step(1.0f);  // the start-up trolley placement is over
    }
    cw::UiSystem& ui() { return world.GetSystem<cw::UiSystem>(); }
    void step(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) world.Step(1.0f / 60.0f);
    }
    void hold(const std::string& button, float seconds) {
        cw::GameObject* b = world.FindPath("Canvas/CraneControls/" + button);
        ASSERT_NE(b, nullptr) << button;
        ASSERT_TRUE(ui().PressObject(*b, 7)) << button << " cannot be pressed";
        step(seconds);
        ASSERT_TRUE(ui().ReleaseObject(*b, 7));
        step(0.5f);
    }
    cw::Vec3 at(const std::string& path) {
        return world.FindPath("Levels/Level3/TowerCrane/" + path)->transform()->position();
    }
    // The jib's heading. The world is right-handed with +Y up, so seen from above a heading that
    // grows (+Z turning toward +X) turns counter-clockwise.
    float slew() {
        const cw::Vec3 jib = at("Slewing/Jib");
        return std::atan2(jib.x, jib.z);
    }
    float reach() {
        const cw::Vec3 t = at("Slewing/Trolley");
        return std::hypot(t.x, t.z);
    }

    cw::SceneLibrary library{kData};
    cw::World world;
};

TEST_F(CranePanel, EachButtonMovesTheCraneTheWayItsArrowPoints) {
    float before = slew();
    hold("btnSlewMinus", 1.5f);
    EXPECT_GT(slew(), before + 0.02f) << "↺ must turn counter-clockwise seen from above";
    before = slew();
    hold("btnSlewPlus", 3.0f);
    EXPECT_LT(slew(), before - 0.02f) << "↻ must turn clockwise seen from above";

    before = reach();
    hold("btnTrolleyMinus", 1.0f);
    EXPECT_GT(reach(), before + 0.5f) << "OUT must run the trolley away from the mast";
    before = reach();
    hold("btnTrolleyPlus", 2.5f);  // first it stops the run out
    EXPECT_LT(reach(), before - 0.5f) << "IN must run the trolley toward the mast";

    float y = at("Hook").y;
    hold("btnRopePlus", 1.5f);
    EXPECT_LT(at("Hook").y, y - 0.5f) << "▼ must lower the hook";
    y = at("Hook").y;
    hold("btnRopeMinus", 1.5f);
    EXPECT_GT(at("Hook").y, y + 0.5f) << "▲ must raise the hook";

    // Up means up on the panel too: the raising button sits above the lowering one.
    const auto raise = ui().ScreenRect(*world.FindPath("Canvas/CraneControls/btnRopeMinus"));
    const auto lower = ui().ScreenRect(*world.FindPath("Canvas/CraneControls/btnRopePlus"));
    EXPECT_LT(raise.y, lower.y);
}

// The result panel of the real play scene: on the last level Next is hidden and Main menu moves up
// into the middle, with the focus for Enter; on other levels both show, Next first.
TEST(ResultPanel, TheLastLevelsCompletePanelClosesUpWhereNextWas) {
    for (const bool last : {false, true}) {
        SCOPED_TRACE(last ? "last level" : "level 3");
        cw::SceneLibrary library{kData};
        cw::World world;
        world.SetSceneSource(&library);
        world.LoadScene("GamePlay");
        world.Step(1.0f / 60.0f);
        const int levels = static_cast<int>(world.FindObjectOfType<LevelManager>()->Levels.size());
        Preferences::Instance().SetLevel(last ? levels : 3);
        Preferences::Instance().SetLevelUnlock(levels);
        GameManager::instance->LevelComplete();
        for (int i = 0; i < 3; ++i) world.Step(1.0f / 60.0f);
        auto y = [&](const char* name) {
            return world.FindPath(std::string("Canvas/pnLevelComplete/") + name)
                ->GetComponent<cw::RectTransform>()
                ->anchoredPosition.y;
        };
        auto& ui = world.GetSystem<cw::UiSystem>();
        ASSERT_TRUE(world.FindPath("Canvas/pnLevelComplete")->activeSelf());
        EXPECT_EQ(world.FindPath("Canvas/pnLevelComplete/btnNext")->activeSelf(), !last);
        if (last) {
            EXPECT_FLOAT_EQ(y("btnMainMenu"), -20);  // where the pair was centred
            EXPECT_EQ(ui.Focused(), world.FindPath("Canvas/pnLevelComplete/btnMainMenu"));
        } else {
            EXPECT_FLOAT_EQ(y("btnNext"), 60);
            EXPECT_FLOAT_EQ(y("btnMainMenu"), -100);
            EXPECT_EQ(ui.Focused(), world.FindPath("Canvas/pnLevelComplete/btnNext"));
        }
    }
}

// The excavators of levels 11-13 drive on their tracks through their panels' drive buttons,
// along the way each faces, and their arm buttons leave the tracks alone.
TEST(ExcavatorPanels, DriveButtonsRunTheTracksAndArmButtonsDoNot) {
    struct Case {
        int level;
        std::string panel, hull;
        cw::Vec3 forward;  // the way the machine faces on its site
        std::string armButton;
    };
    const Case cases[] = {
        {11, "ExcavatorControls", "Levels/Level11/Excavator", {1, 0, 0}, "btnSlewLeft"},
        {12,
         "CompactExcavatorControls",
         "Levels/Level12/CompactExcavator",
         {0, 0, -1},
         "btnBoomUp"},
        {13,
         "CutterExcavatorControls",
         "Levels/Level13/CutterExcavator",
         {1, 0, 0},
         "btnSlewRight"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        cw::SceneLibrary library{kData};
        cw::World world;
        Preferences::Instance().SetLevel(c.level);
        world.SetSceneSource(&library);
        world.LoadScene("GamePlay");
        auto step = [&](float seconds) {
            for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i)
                world.Step(1.0f / 60.0f);
        };
        auto& ui = world.GetSystem<cw::UiSystem>();
        step(0.5f);
        ASSERT_TRUE(ui.ClickObject(*world.FindPath("Canvas/pnMission/btnMission")));
        step(1.0f);  // settled on its tracks
        cw::Transform* hull = world.FindPath(c.hull)->transform();
        auto hold = [&](const std::string& button, float seconds) {
            cw::GameObject* b = world.FindPath("Canvas/" + c.panel + "/" + button);
            ASSERT_NE(b, nullptr) << button;
            ASSERT_TRUE(ui.PressObject(*b, 7)) << button << " cannot be pressed";
            step(seconds);
            ASSERT_TRUE(ui.ReleaseObject(*b, 7));
            step(1.0f);
        };

        cw::Vec3 start = hull->position();
        hold(c.armButton, 1.0f);
        EXPECT_LT(glm::distance(hull->position(), start), 0.05f) << "the arm moved the hull";

        // Backed up first: each machine starts with its work in front of it.
        start = hull->position();
        hold("btnBrake", 2.0f);
        EXPECT_LT(glm::dot(hull->position() - start, c.forward), -1.0f) << "BRAKE backs it up";

        start = hull->position();
        hold("btnGas", 2.0f);
        const cw::Vec3 ahead = hull->position() - start;
        EXPECT_GT(glm::dot(ahead, c.forward), 1.5f) << "GAS must drive the way it faces";
        EXPECT_LT(glm::length(ahead - c.forward * glm::dot(ahead, c.forward)), 0.2f);

        // ▶ turns it to the driver's right: clockwise seen from above, so its yaw falls.
        const float yaw = cw::SignedAngle(hull->eulerAngles().y);
        hold("btnRight", 1.0f);
        EXPECT_LT(cw::SignedAngle(hull->eulerAngles().y - yaw), -5.0f);
        const float turned = cw::SignedAngle(hull->eulerAngles().y);
        hold("btnLeft", 1.0f);
        EXPECT_GT(cw::SignedAngle(hull->eulerAngles().y - turned), 5.0f);
    }
}
