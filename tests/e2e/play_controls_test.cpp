#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/game_dump.h"
#include "support/run_game.h"
#include "support/temp_dir.h"

// The play scene run headless through the real executable, with a scripted player.
namespace {

// One run with a fresh save folder; `events` is the body of the input timeline.
GameRun play(const TempDir& tmp, const std::string& args, const std::string& events) {
    const std::string input = tmp.write("input.json", R"({"events": [)" + events + "]}");
    return RunGame("--headless --scene GamePlay --log - --save-dir " + tmp.file("save") +
                   " --input " + input + " --dump " + tmp.file("dump.json") + " " + args);
}

nlohmann::json dump(const TempDir& tmp) {
    std::ifstream in(tmp.file("dump.json"));
    return nlohmann::json::parse(in);
}

// The briefing covers the play panel until it is closed.
const char* kPause =
    R"({"at": 0.5, "click": "Canvas/pnMission/btnMission"}, {"at": 1, "click": "Canvas/pnGamePlay/btnPause"})";

TEST(PlayControls, PauseButtonStopsTimeAndShowsThePausePanel) {
    TempDir tmp;
    const GameRun r = play(tmp, "--level 3 --seconds 2", kPause);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("could not be pressed"), std::string::npos) << r.output;
    const auto d = dump(tmp);
    EXPECT_EQ(d["timeScale"], 0.0);
    EXPECT_LT(d["time"].get<double>(), 1.1);  // scaled time stood still after the press
    EXPECT_TRUE(DumpedActiveSelf(d, "Canvas/pnPause"));
    EXPECT_FALSE(DumpedActiveSelf(d, "Canvas/pnGamePlay"));
}

TEST(PlayControls, ResumeRestartsTimeAndBringsBackThePlayPanel) {
    TempDir tmp;
    const GameRun r =
        play(tmp, "--level 3 --seconds 2",
             std::string(kPause) + R"(, {"at": 1.5, "click": "Canvas/pnPause/btnResume"})");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("could not be pressed"), std::string::npos) << r.output;
    const auto d = dump(tmp);
    EXPECT_EQ(d["timeScale"], 1.0);
    EXPECT_TRUE(DumpedActiveSelf(d, "Canvas/pnGamePlay"));
    EXPECT_FALSE(DumpedActiveSelf(d, "Canvas/pnPause"));
}

// Escape (or a phone's Back) is the pause button while the level plays and Resume while it is
// paused; Enter presses the framed button, the briefing's OK. A key the screen does not take
// does nothing to the panels.
TEST(PlayControls, EscapeAndEnterWorkThePanelsThroughTheirButtons) {
    struct Case {
        const char* name;
        std::string events;
        bool briefing, paused;
    };
    const std::string ok = R"({"at": 0.5, "click": "Canvas/pnMission/btnMission"})";
    const Case cases[] = {
        {"escape pauses", ok + R"(, {"at": 1, "key": "Escape"})", false, true},
        {"phone back pauses", ok + R"(, {"at": 1, "key": "AC Back"})", false, true},
        {"escape again resumes",
         ok + R"(, {"at": 1, "key": "Escape"}, {"at": 1.5, "key": "Escape"})", false, false},
        {"enter on the pause panel resumes",
         ok + R"(, {"at": 1, "key": "Escape"}, {"at": 1.5, "key": "Return"})", false, false},
        {"enter closes the briefing", R"({"at": 0.5, "key": "Return"})", false, false},
        {"the briefing covers the pause button", R"({"at": 0.5, "key": "Escape"})", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir tmp;
        const GameRun r = play(tmp, "--level 3 --seconds 2", c.events);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        const auto d = dump(tmp);
        EXPECT_EQ(DumpedActiveSelf(d, "Canvas/pnMission"), c.briefing);
        EXPECT_EQ(DumpedActiveSelf(d, "Canvas/pnPause"), c.paused);
        EXPECT_EQ(DumpedActiveSelf(d, "Canvas/pnGamePlay"), !c.paused);
        EXPECT_EQ(d["timeScale"], c.paused ? 0.0 : 1.0);
    }
}

const nlohmann::json& object(const nlohmann::json& d, const std::string& path) {
    if (const nlohmann::json* o = DumpedObject(d, path)) return *o;
    throw std::runtime_error("no object " + path);
}

// Level 2's truck let go at full speed on the straight: it used to keep about 12 m/s, leave the
// end of the road and fall for ever. Now it rolls to a stop; held on the gas it leaves the road
// and is put back on its spawn point.
TEST(PlayControls, TruckLetGoRollsToAStopAndOneDrivenOffTheRoadComesBack) {
    struct Case {
        const char* name;
        const char* events;
        int recoveries;
        float minZ, maxZ;
    };
    const Case cases[] = {
        {"let go at 4.5 s", R"({"at": 4.5, "axis": "GasBrake", "value": 0})", 0, 60, 86},
        {"held on the gas", "", 1, -1, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir tmp;
        std::string events = R"({"at": 0.3, "click": "Canvas/pnMission/btnMission"},
                                {"at": 0.5, "axis": "GasBrake", "value": 1})";
        if (*c.events) events += std::string(", ") + c.events;
        const GameRun r = play(tmp, "--level 2 --seconds 12", events);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        const auto d = dump(tmp);
        const auto& truck = object(d, "Levels/Level2/Truck");
        const float y = truck["position"][1], z = truck["position"][2];
        EXPECT_GT(y, 0.5f) << "on the road, not below it";
        EXPECT_GT(z, c.minZ);
        EXPECT_LT(z, c.maxZ);
        const auto& recovery = object(d, "Levels/Level2/Recovery")["components"][0]["fields"];
        EXPECT_EQ(recovery["recoveries"], c.recoveries);
        EXPECT_EQ(r.output.find("Machine recovered") != std::string::npos, c.recoveries > 0)
            << r.output;
    }
}

TEST(PlayControls, MissionCountdownRunsOutIntoGameOver) {
    TempDir tmp;
    // Level 7 arms its 200 s countdown on the first press of the mission button.
    const GameRun r = play(tmp, "--level 7 --fps 10 --seconds 203",
                           R"({"at": 1, "click": "Canvas/pnMission/btnMission"})");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("level 7\n"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("TImer\n"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Game Over Fun\n"), std::string::npos) << r.output;
    const auto d = dump(tmp);
    EXPECT_TRUE(DumpedActiveSelf(d, "Canvas/pnGameOver"));
}

TEST(PlayControls, NoGameOverBeforeTheCountdownEnds) {
    TempDir tmp;
    const GameRun r = play(tmp, "--level 7 --fps 10 --seconds 200",
                           R"({"at": 1, "click": "Canvas/pnMission/btnMission"})");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("Game Over Fun"), std::string::npos) << r.output;
}

TEST(PlayControls, StoredLevelOutsideTheListPlaysLevelOne) {
    TempDir tmp;
    const GameRun r = play(tmp, "--level 42 --frames 3", "");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const size_t line = r.output.find("Level 42 is not in 1..");
    ASSERT_NE(line, std::string::npos) << r.output;
    EXPECT_EQ(r.output.substr(r.output.find(';', line), 18), "; playing level 1\n") << r.output;
    const auto d = dump(tmp);
    EXPECT_TRUE(DumpedActiveSelf(d, "Levels/Level1"));
    EXPECT_EQ(d["prefs"]["level"], 42);
}

}  // namespace
