#include <gtest/gtest.h>

#include <string>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "support/game_dump.h"
#include "support/run_game.h"
#include "support/temp_dir.h"

// Every machine that drives is kept on its site: driven out, it is warned near the edge and put
// back at its start. Headless runs of the real executable, driven through the input timeline.
namespace {

// The briefing is closed first; `events` follow it in the timeline.
GameRun drive(const TempDir& tmp, int level, double seconds, const std::string& events) {
    const std::string input = tmp.write(
        "input.json",
        R"({"events": [{"at": 0.3, "click": "Canvas/pnMission/btnMission"}, )" + events + "]}");
    return RunGame("--headless --scene GamePlay --log - --level " + std::to_string(level) +
                   " --seconds " + std::to_string(seconds) + " --save-dir " + tmp.file("save") +
                   " --input " + input + " --dump " + tmp.file("dump.json"));
}

bool inside(const nlohmann::json& p, const nlohmann::json& lo, const nlohmann::json& hi) {
    for (int i = 0; i < 3; ++i)
        if (p[i].get<float>() < lo[i].get<float>() || p[i].get<float>() > hi[i].get<float>())
            return false;
    return true;
}

// One family a row; `within` is the time by which the machine has been put back at least once
// (each drive was measured to leave a second or more before it).
TEST(LevelBounds, AMachineDrivenOffItsSiteIsWarnedAtTheEdgeAndPutBack) {
    struct Case {
        const char* family;
        int level;
        const char* machine;
        const char* events;
        double within;
    };
    const Case cases[] = {
        {"wheeled: truck, gas held down the haul road", 2, "Truck",
         R"({"at": 0.5, "axis": "GasBrake", "value": 1})", 11},
        {"wheeled: mixer, reversed out of the gate", 6, "Mixer",
         R"({"at": 0.5, "axis": "GasBrake", "value": -1})", 11},
        {"tracked: cutter excavator, reversed down the access road", 13, "CutterExcavator",
         R"({"at": 0.5, "axis": "GasBrake", "value": -1})", 40},
        {"bulldozer, reversed off the open south side", 14, "Bulldozer",
         R"({"at": 0.5, "axis": "GasBrake", "value": -1})", 13},
        {"pallet stacker, reversed out between the cabins and the skip", 18, "Stacker",
         R"({"at": 0.5, "axis": "GasBrake", "value": -1}, {"at": 0.5, "axis": "Steer", "value": -1},
            {"at": 2, "axis": "Steer", "value": 0})",
         11},
        {"flyer, climb held", 20, "Flyer", R"({"at": 0.5, "axis": "Vertical", "value": 1})", 9.5},
        {"flyer, over the fence and on at full thrust", 20, "Flyer",
         R"({"at": 0.5, "axis": "Vertical", "value": 1}, {"at": 1.5, "axis": "Vertical", "value": 0},
            {"at": 0.5, "axis": "Thrust", "value": 1})",
         11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        TempDir tmp;
        const GameRun r = drive(tmp, c.level, c.within, c.events);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        const size_t warned = r.output.find("Machine near the edge");
        ASSERT_NE(warned, std::string::npos) << r.output;
        EXPECT_NE(r.output.find("Machine recovered", warned), std::string::npos) << r.output;

        const auto d = ReadDump(tmp.file("dump.json"));
        const std::string level = "Levels/Level" + std::to_string(c.level);
        const nlohmann::json* recovery = DumpedFields(d, level + "/Recovery", "MachineRecovery");
        const nlohmann::json* machine = DumpedObject(d, level + "/" + c.machine);
        ASSERT_TRUE(recovery && machine);
        EXPECT_GE((*recovery)["recoveries"], 1);
        // Each recovery was warned of on the way out.
        EXPECT_GE((*recovery)["warnings"], (*recovery)["recoveries"]);
        EXPECT_TRUE(inside((*machine)["position"], (*recovery)["areaMin"], (*recovery)["areaMax"]))
            << (*machine)["position"];
    }
}

// The warning is on screen while the flyer climbs through the last metres below the ceiling,
// and gone once the flyer is back on its pad.
TEST(LevelBounds, TheWarningShowsNearTheEdgeAndGoesWithTheRecovery) {
    TempDir tmp;
    const GameRun r = drive(tmp, 20, 9.5,
                            R"({"at": 0.5, "axis": "Vertical", "value": 1},
                               {"at": 7.8, "dump": ")" +
                                tmp.file("near.json") + R"("})");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto near = ReadDump(tmp.file("near.json"));
    const float height = (*DumpedObject(near, "Levels/Level20/Flyer"))["position"][1];
    EXPECT_GT(height, 42.0f);
    EXPECT_LT(height, 50.0f);
    EXPECT_TRUE(DumpedActiveSelf(near, "Canvas/pnGamePlay/txtLeaving"));
    EXPECT_FALSE(DumpedActiveSelf(near, "Canvas/pnGamePlay/txtRecovered"));

    const auto after = ReadDump(tmp.file("dump.json"));
    EXPECT_FALSE(DumpedActiveSelf(after, "Canvas/pnGamePlay/txtLeaving"));
    EXPECT_TRUE(DumpedActiveSelf(after, "Canvas/pnGamePlay/txtRecovered"));
}

// Each panel with a recover button puts its machine back where it started: the flyer pressed in
// the air, the excavators after reversing away. Every machine holds the axes it has.
TEST(LevelBounds, TheRecoverButtonPutsTheMachineBackAtItsStart) {
    struct Case {
        int level;
        const char* machine;
        const char* button;
    };
    const Case cases[] = {
        {20, "Levels/Level20/Flyer", "Canvas/FlyerControls/btnRecover"},
        {11, "Levels/Level11/Excavator", "Canvas/ExcavatorControls/btnRecover"},
        {12, "Levels/Level12/CompactExcavator", "Canvas/CompactExcavatorControls/btnRecover"},
        {13, "Levels/Level13/CutterExcavator", "Canvas/CutterExcavatorControls/btnRecover"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.machine);
        TempDir tmp;
        const std::string start = tmp.file("start.json"), away = tmp.file("away.json");
        const GameRun r = drive(tmp, c.level, 4.2,
                                R"({"at": 0.4, "dump": ")" + start + R"("},
                                   {"at": 0.5, "axis": "Vertical", "value": 1},
                                   {"at": 0.5, "axis": "Thrust", "value": 1},
                                   {"at": 0.5, "axis": "GasBrake", "value": -1},
                                   {"at": 3, "axis": "Vertical", "value": 0},
                                   {"at": 3, "axis": "Thrust", "value": 0},
                                   {"at": 3, "axis": "GasBrake", "value": 0},
                                   {"at": 3.9, "dump": ")" +
                                    away + R"("},
                                   {"at": 4, "click": ")" +
                                    c.button + R"("})");
        ASSERT_EQ(r.exitCode, 0) << r.output;
        EXPECT_EQ(r.output.find("could not be pressed"), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("Machine recovered"), std::string::npos) << r.output;
        auto at = [&](const std::string& dump) {
            const auto d = ReadDump(dump);
            const nlohmann::json& p = (*DumpedObject(d, c.machine))["position"];
            return glm::vec3(p[0].get<float>(), p[1].get<float>(), p[2].get<float>());
        };
        const glm::vec3 p0 = at(start);
        EXPECT_GT(glm::distance(at(away), p0), 1.0f) << "it never left its start";
        EXPECT_LT(glm::distance(at(tmp.file("dump.json")), p0), 0.3f);
    }
}

}  // namespace
