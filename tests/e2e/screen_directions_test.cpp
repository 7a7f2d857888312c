#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include "platform/core/math.h"
#include "support/game_dump.h"
#include "support/run_game.h"
#include "support/screenshot.h"
#include "support/temp_dir.h"

// Every on-screen direction control, pressed for a moment in its level, moves its machine the
// way its label says as the player sees it: the machine part's world position before and after
// is projected with the start view's camera (pose and lens from the dump).
//
// - Slide: ◀ / ▶ move the part to the left / right of the screen.
// - Slew: ↺ / ↻ turn the part anticlockwise / clockwise on the screen about the slewing axis.
// - Steer: ◀ / ▶ (with gas or thrust held) turn the machine's heading, as drawn on the screen,
//   anticlockwise / clockwise: to the driver's left / right, and to the screen's left / right
//   when the view is behind the machine.

namespace {

constexpr float kWidth = 1280, kHeight = 720;

enum class Kind { Slide, Slew, Steer };
enum class Way { Left, Right };

struct Row {
    int level;
    std::string control;  // a button under Canvas/, or "axis NAME=V" where no panel is up yet
    std::string part;     // what moves, under Levels/LevelN/
    std::string pivot;    // Slew: the slewing part
    Kind kind;
    Way way;
    std::string held = "";  // a second button held meanwhile (gas, thrust)
    float seconds = 1.0f;
    // The crane of a two-phase level is driven before its phase brings up its view, so these
    // rows are judged from straight above, which is how any view above the jib sees the turn.
    bool fromAbove = false;
};

cw::Vec3 Vec(const nlohmann::json& j) {
    return cw::Vec3(j[0].get<float>(), j[1].get<float>(), j[2].get<float>());
}

// The start view: the active camera of highest depth.
struct View {
    cw::Mat4 viewProjection{1};
    std::string path;
    bool fromAbove = false;

    glm::vec2 Screen(const cw::Vec3& p) const {
        if (fromAbove) return {p.x, -p.z};  // looking down -Y with +X to the right
        const glm::vec4 c = viewProjection * glm::vec4(p, 1);
        return {c.x / c.w, c.y / c.w};
    }
    bool InFront(const cw::Vec3& p) const {
        return fromAbove || (viewProjection * glm::vec4(p, 1)).w > 0;
    }
};

View StartView(const nlohmann::json& dump) {
    View v;
    float depth = -1e9f;
    for (const auto& o : dump["objects"]) {
        if (!o["activeInHierarchy"].get<bool>()) continue;
        for (const auto& c : o["components"]) {
            if (c["type"] != "Camera" || !c.value("enabled", true)) continue;
            const float d = c["fields"]["depth"].get<float>();
            if (d <= depth) continue;
            depth = d;
            const cw::Vec3 eye = Vec(o["position"]);
            const cw::Quat turn = cw::EulerToQuat(Vec(o["eulerAngles"]));
            const cw::Mat4 view =
                glm::lookAt(eye, eye + turn * cw::Vec3(0, 0, 1), turn * cw::Vec3(0, 1, 0));
            const cw::Mat4 lens =
                glm::perspective(glm::radians(c["fields"]["fieldOfView"].get<float>()),
                                 kWidth / kHeight, 0.3f, 1000.0f);
            v.viewProjection = lens * view;
            v.path = o["path"];
        }
    }
    return v;
}

float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

std::string Label(Kind k, Way w) {
    if (k == Kind::Slide) return w == Way::Left ? "left" : "right";
    return w == Way::Left ? "anticlockwise" : "clockwise";
}

std::string Short(const std::string& path, int level) {
    const std::string prefix = "Levels/Level" + std::to_string(level) + "/";
    return path.rfind(prefix, 0) == 0 ? path.substr(prefix.size()) : path;
}

// Runs one row's level, presses its control and returns the table line; the expectations are
// checked on the way.
std::string Check(const Row& row) {
    SCOPED_TRACE("level " + std::to_string(row.level) + " " + row.control);
    TempDir tmp;
    const float t0 = 1.0f, t1 = t0 + row.seconds;
    std::ostringstream ev;
    ev << R"({"events": [{"at": 0.5, "click": "Canvas/pnMission/btnMission"},)"
       << R"({"at": )" << t0 << R"(, "dump": ")" << tmp.file("before.json") << R"("},)";
    if (row.control.rfind("axis ", 0) == 0) {
        const std::string a = row.control.substr(5);
        const auto eq = a.find('=');
        ev << R"({"at": )" << t0 << R"(, "axis": ")" << a.substr(0, eq) << R"(", "value": )"
           << a.substr(eq + 1) << "},";
        ev << R"({"at": )" << t1 << R"(, "axis": ")" << a.substr(0, eq) << R"(", "value": 0},)";
    } else {
        ev << R"({"at": )" << t0 << R"(, "press": "Canvas/)" << row.control << R"("},)";
    }
    if (!row.held.empty())
        ev << R"({"at": )" << t0 << R"(, "press": "Canvas/)" << row.held << R"("},)";
    ev << R"({"at": )" << t1 << R"(, "dump": ")" << tmp.file("after.json") << R"("}]})";
    const GameRun r =
        RunGame("--headless --level " + std::to_string(row.level) + " --scene GamePlay --seconds " +
                std::to_string(t1 + 0.1f) + " --input " + tmp.write("input.json", ev.str()) +
                " --save-dir " + tmp.file("s"));
    EXPECT_EQ(r.exitCode, 0) << r.output;
    if (r.exitCode != 0) return "run failed";
    const nlohmann::json before = ReadDump(tmp.file("before.json"));
    const nlohmann::json after = ReadDump(tmp.file("after.json"));
    View view = StartView(before);
    view.fromAbove = row.fromAbove;
    const auto* p0 = DumpedObject(before, row.part);
    const auto* p1 = DumpedObject(after, row.part);
    EXPECT_TRUE(p0 && p1) << "no " << row.part;
    if (!p0 || !p1) return "no part";
    const cw::Vec3 w0 = Vec((*p0)["position"]), w1 = Vec((*p1)["position"]);
    EXPECT_TRUE(view.InFront(w0)) << row.part << " is behind the start view " << view.path;
    const glm::vec2 s0 = view.Screen(w0), s1 = view.Screen(w1);

    std::ostringstream line;
    line.setf(std::ios::fixed);
    line.precision(3);
    float measure = 0;
    bool left = false;
    if (row.kind == Kind::Slide) {
        measure = s1.x - s0.x;
        left = measure < 0;
        line << "screen x " << s0.x << " -> " << s1.x;
    } else if (row.kind == Kind::Slew) {
        const auto* pivot = DumpedObject(before, row.pivot);
        EXPECT_TRUE(pivot) << "no " << row.pivot;
        if (!pivot) return "no pivot";
        // The slewing axis at the part's height: the part goes round that point.
        cw::Vec3 axis = Vec((*pivot)["position"]);
        axis.y = w0.y;
        measure = Cross(s0 - view.Screen(axis), s1 - s0);
        left = measure > 0;
        line << "screen x " << s0.x << " -> " << s1.x << ", turn " << measure;
    } else {
        // The machine's heading as drawn: from the machine to a point a few metres ahead.
        auto heading = [&](const nlohmann::json& o, glm::vec2 at) {
            const cw::Vec3 p = Vec(o["position"]);
            // Level: a machine still settling on its wheels at the start pitches, and
            // that is no turn.
            cw::Vec3 f = cw::EulerToQuat(Vec(o["eulerAngles"])) * cw::Vec3(0, 0, 1);
            f = glm::normalize(cw::Vec3(f.x, 0, f.z));
            EXPECT_TRUE(view.InFront(p + 5.0f * f)) << row.part << " heads behind the view";
            return view.Screen(p + 5.0f * f) - at;
        };
        measure = Cross(heading(*p0, s0), heading(*p1, s1));
        left = measure > 0;
        line << "screen x " << s0.x << " -> " << s1.x << ", heading turn " << measure;
    }
    const std::string seen = measure == 0 ? "none" : Label(row.kind, left ? Way::Left : Way::Right);
    EXPECT_EQ(seen, Label(row.kind, row.way))
        << Short(row.part, row.level) << " seen from " << view.path << ": " << line.str();
    std::ostringstream out;
    out << "L" << row.level << "  " << row.control << " -> " << Short(row.part, row.level)
        << " moves " << seen << " on screen (" << line.str() << "; view "
        << (row.fromAbove ? "from above" : Short(view.path, row.level)) << ")";
    return out.str();
}

void CheckTable(const std::vector<Row>& rows) {
    std::vector<std::string> lines;
    for (const Row& row : rows) lines.push_back(Check(row));
    for (const auto& l : lines) std::cout << l << "\n";
}

Row Slew(int level, const std::string& control, const std::string& part, const std::string& pivot,
         Way way, bool fromAbove = false) {
    const std::string g = "Levels/Level" + std::to_string(level) + "/";
    return {level, control, g + part, g + pivot, Kind::Slew, way, "", 1.0f, fromAbove};
}

Row Steer(int level, const std::string& panel, const std::string& machine, Way way,
          const std::string& gas = "btnGas") {
    const std::string g = "Levels/Level" + std::to_string(level) + "/";
    return {level,
            panel + (way == Way::Left ? "/btnLeft" : "/btnRight"),
            g + machine,
            "",
            Kind::Steer,
            way,
            panel + "/" + gas,
            1.5f};
}

}  // namespace

TEST(ScreenDirections, TheRobotArmsLeftAndRightMoveTheGripperThatWayOnTheScreen) {
    const std::string gripper = "Levels/Level19/RobotArm/Reach/Gripper";
    CheckTable({{19, "RobotArmControls/btnLeft", gripper, "", Kind::Slide, Way::Left, "", 1.5f},
                {19, "RobotArmControls/btnRight", gripper, "", Kind::Slide, Way::Right, "", 1.5f}});
}

TEST(ScreenDirections, EverySlewButtonTurnsItsBoomTheWayItsArrowTurnsOnTheScreen) {
    const std::string tower = "TowerCrane/Slewing/Trolley", slewing = "TowerCrane/Slewing";
    std::vector<Row> rows;
    for (int level : {3, 9, 10}) {
        rows.push_back(Slew(level, "CraneControls/btnSlewMinus", tower, slewing, Way::Left));
        rows.push_back(Slew(level, "CraneControls/btnSlewPlus", tower, slewing, Way::Right));
    }
    // The tutorial's and level 7's crane, in the truck phase: the crane's panel sends these.
    for (int level : {1, 7}) {
        rows.push_back(Slew(level, "axis MCLR=-1", tower, slewing, Way::Left, true));
        rows.push_back(Slew(level, "axis MCLR=1", tower, slewing, Way::Right, true));
    }
    const std::string mobileTip = "MobileCrane/Body/LBow/Arm2/Arm3/Tip";
    rows.push_back(
        Slew(5, "MobileCraneControls/btnSlewLeft", mobileTip, "MobileCrane/Body", Way::Left));
    rows.push_back(
        Slew(5, "MobileCraneControls/btnSlewRight", mobileTip, "MobileCrane/Body", Way::Right));
    // The excavators' tools: low parts, below the view, as the cranes' hooks and trolleys are.
    const std::string bucket = "Excavator/House/Boom/Stick/Bucket";
    rows.push_back(Slew(11, "ExcavatorControls/btnSlewLeft", bucket, "Excavator/House", Way::Left));
    rows.push_back(
        Slew(11, "ExcavatorControls/btnSlewRight", bucket, "Excavator/House", Way::Right));
    const std::string shears = "CutterExcavator/House/Boom/Stick/Shears/Grip";
    rows.push_back(Slew(13, "CutterExcavatorControls/btnSlewLeft", shears, "CutterExcavator/House",
                        Way::Left));
    rows.push_back(Slew(13, "CutterExcavatorControls/btnSlewRight", shears, "CutterExcavator/House",
                        Way::Right));
    const std::string truckTip = "TruckCrane/Body/BoomFoot/Rod/Tip";
    rows.push_back(
        Slew(16, "TruckCraneControls/btnSlewLeft", truckTip, "TruckCrane/Body", Way::Left));
    rows.push_back(
        Slew(16, "TruckCraneControls/btnSlewRight", truckTip, "TruckCrane/Body", Way::Right));
    CheckTable(rows);
}

TEST(ScreenDirections, EverySteeringButtonTurnsItsMachineThatWayOnTheScreen) {
    const std::vector<std::tuple<int, std::string, std::string>> machines = {
        {1, "TruckControls", "Truck"},
        {2, "TruckControls", "Truck"},
        {4, "LoaderControls", "Tipper"},
        {6, "MixerTruckControls", "Mixer"},
        {7, "TruckControls", "Truck"},
        {11, "ExcavatorControls", "Excavator"},
        {12, "CompactExcavatorControls", "CompactExcavator"},
        {13, "CutterExcavatorControls", "CutterExcavator"},
        {14, "DozerControls", "Bulldozer"},
        {15, "MixerTruckControls", "Mixer"},
        {17, "MixerTruckControls", "Mixer"},
        {18, "PalletStackerControls", "Stacker"},
    };
    std::vector<Row> rows;
    for (const auto& [level, panel, machine] : machines)
        for (Way way : {Way::Left, Way::Right}) rows.push_back(Steer(level, panel, machine, way));
    for (Way way : {Way::Left, Way::Right})
        rows.push_back(Steer(20, "FlyerControls", "Flyer", way, "btnThrust"));
    CheckTable(rows);
}

// The robot arm's start view in a window after ◀ LEFT has been held: the gripper has gone to the
// left of the picture, towards the conveyor; the bench is on the right.
TEST(ScreenDirectionsWindow, TheRobotArmAfterLeftIsOnTheLeftOfThePicture) {
    TempDir tmp;
    const std::string png = ScreenshotPath("robot_arm_after_left.png");
    const std::string input = tmp.write("input.json", R"({"events": [
        {"at": 0.5, "click": "Canvas/pnMission/btnMission"},
        {"at": 1.0, "press": "Canvas/RobotArmControls/btnLeft"},
        {"at": 2.5, "release": "Canvas/RobotArmControls/btnLeft"},
        {"at": 1.0, "dump": ")" + tmp.file("before.json") +
                                                          R"("}]})");
    const GameRun r = RunGame(
        "--level 19 --scene GamePlay --fps 30 --seconds 3 --width 1280 "
        "--height 720 --input " +
            input + " --screenshot " + png + " --dump " + tmp.file("after.json") + " --save-dir " +
            tmp.file("s"),
        WindowRunEnv());
    if (r.output.find("cannot open a window") != std::string::npos) GTEST_SKIP() << r.output;
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::cout << "screenshot: " << png << "\n";

    const View view = StartView(ReadDump(tmp.file("before.json")));
    const nlohmann::json after = ReadDump(tmp.file("after.json"));
    const auto* gripper = DumpedObject(after, "Levels/Level19/RobotArm/Reach/Gripper");
    const auto* bench = DumpedObject(after, "Levels/Level19/Table");
    const auto* conveyor = DumpedObject(after, "Levels/Level19/Conveyor");
    ASSERT_TRUE(gripper && bench && conveyor);
    EXPECT_LT(view.Screen(Vec((*gripper)["position"])).x, -0.1f);
    EXPECT_GT(view.Screen(Vec((*bench)["position"])).x, 0.1f) << "the bench is on the right";
    EXPECT_LT(view.Screen(Vec((*conveyor)["position"])).x, -0.1f) << "the conveyor on the left";

    const Screenshot img = Screenshot::Load(png);
    EXPECT_EQ(img.w, 1280);
    EXPECT_EQ(img.h, 720);
}

// The paving run's hand-over, played by the level's pilot: once the roller drives, its driving
// panel is on screen and the mixer's buttons (MIXER, POUR, UNLOAD) are gone.
TEST(ScreenDirections, TheRollersPanelReplacesTheMixersWhenItTakesOver) {
    TempDir tmp;
    const std::string input =
        tmp.write("input.json", R"({"events": [{"afterOutcome": 0.5, "dump": ")" +
                                    tmp.file("won.json") + R"("}]})");
    const GameRun r = RunGame("--headless --level 17 --autoplay --linger 1 --input " + input +
                              " --save-dir " + tmp.file("s"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const nlohmann::json won = ReadDump(tmp.file("won.json"));
    EXPECT_TRUE(DumpedActiveSelf(won, "Levels/Level17/Roller"));
    EXPECT_FALSE(DumpedActiveSelf(won, "Levels/Level17/Mixer"));
    EXPECT_TRUE(DumpedActiveSelf(won, "Canvas/TruckControls"));
    EXPECT_FALSE(DumpedActiveSelf(won, "Canvas/MixerTruckControls"));
}
