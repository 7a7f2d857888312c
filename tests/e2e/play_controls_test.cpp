#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/run_game.h"
#include "support/temp_dir.h"

// The play scene run headless through the real executable, with a scripted player.
namespace {

// One run with a fresh save folder; `events` is the body of the input timeline.
GameRun play(const TempDir& tmp, const std::string& args, const std::string& events) {
    const std::string input = tmp.write("input.json", R"({"events": [)" + events + "]}");
    return RunGame("--headless --scene GamePlay --log - --save-dir " + tmp.file("save") + " --input " +
                   input + " --dump " + tmp.file("dump.json") + " " + args);
}

nlohmann::json dump(const TempDir& tmp) {
    std::ifstream in(tmp.file("dump.json"));
    return nlohmann::json::parse(in);
}

bool activeSelf(const nlohmann::json& d, const std::string& path) {
    for (const auto& o : d["objects"])
        if (o["path"] == path) return o["activeSelf"];
    ADD_FAILURE() << "no object " << path;
    return false;
}

// The briefing covers the play panel until it is closed.
const char* kPause = R"({"at": 0.5, "click": "Canvas/pnMission/btnMission"}, {"at": 1, "click": "Canvas/pnGamePlay/btnPause"})";

TEST(PlayControls, PauseButtonStopsTimeAndShowsThePausePanel) {
    TempDir tmp;
    const GameRun r = play(tmp, "--level 3 --seconds 2", kPause);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("could not be pressed"), std::string::npos) << r.output;
    const auto d = dump(tmp);
    EXPECT_EQ(d["timeScale"], 0.0);
    EXPECT_LT(d["time"].get<double>(), 1.1);  // scaled time stood still after the press
    EXPECT_TRUE(activeSelf(d, "Canvas/pnPause"));
    EXPECT_FALSE(activeSelf(d, "Canvas/pnGamePlay"));
}

TEST(PlayControls, ResumeRestartsTimeAndBringsBackThePlayPanel) {
    TempDir tmp;
    const GameRun r = play(tmp, "--level 3 --seconds 2",
                          std::string(kPause) + R"(, {"at": 1.5, "click": "Canvas/pnPause/btnResume"})");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("could not be pressed"), std::string::npos) << r.output;
    const auto d = dump(tmp);
    EXPECT_EQ(d["timeScale"], 1.0);
    EXPECT_TRUE(activeSelf(d, "Canvas/pnGamePlay"));
    EXPECT_FALSE(activeSelf(d, "Canvas/pnPause"));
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
        {"escape again resumes", ok + R"(, {"at": 1, "key": "Escape"}, {"at": 1.5, "key": "Escape"})", false, false},
        {"enter on the pause panel resumes", ok + R"(, {"at": 1, "key": "Escape"}, {"at": 1.5, "key": "Return"})",
         false, false},
        {"enter closes the briefing", R"({"at": 0.5, "key": "Return"})", false, false},
        {"the briefing covers the pause button", R"({"at": 0.5, "key": "Escape"})", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir tmp;
        const GameRun r = play(tmp, "--level 3 --seconds 2", c.events);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        const auto d = dump(tmp);
        EXPECT_EQ(activeSelf(d, "Canvas/pnMission"), c.briefing);
        EXPECT_EQ(activeSelf(d, "Canvas/pnPause"), c.paused);
        EXPECT_EQ(activeSelf(d, "Canvas/pnGamePlay"), !c.paused);
        EXPECT_EQ(d["timeScale"], c.paused ? 0.0 : 1.0);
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
    EXPECT_TRUE(activeSelf(d, "Canvas/pnGameOver"));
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
    EXPECT_TRUE(activeSelf(d, "Levels/Level1"));
    EXPECT_EQ(d["prefs"]["level"], 42);
}

}  // namespace
