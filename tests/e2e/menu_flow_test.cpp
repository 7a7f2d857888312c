#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/run_game.h"
#include "support/screenshot.h"
#include "support/temp_dir.h"

// The whole game from launch to a level's briefing, run through the real executable.
namespace {

GameRun run(const std::string& args) { return RunGame("--headless " + args); }

nlohmann::json readJson(const std::string& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

const nlohmann::json* findObject(const nlohmann::json& dump, const std::string& path) {
    for (const auto& o : dump["objects"])
        if (o["path"] == path) return &o;
    return nullptr;
}

const nlohmann::json* findComponent(const nlohmann::json& object, const std::string& type) {
    for (const auto& c : object["components"])
        if (c["type"] == type) return &c;
    return nullptr;
}

// Start-up hands over at 1 s; consent accepted at 1.5 s; the splash lasts 3 s; the menu's
// buttons have slid in by 5.5 s; the level list's by 6.5 s; level 1 then loads for 3 s.
const char* kTimeline = R"({"events": [
  {"at": 1.5, "click": "Canvas/pnPrivacy/btnContinue"},
  {"at": 5.5, "click": "Canvas/MainMenu/btnPlay"},
  {"at": 6.6, "click": "Canvas/panelLevel/Levels/btnLevel1"}
]})";

}  // namespace

TEST(MenuFlow, FirstRunGoesFromConsentToTheBriefingOfLevelOneAndTheNextRunSkipsConsent) {
    TempDir tmp;
    const std::string save = tmp.file("save");
    const std::string input = tmp.write("input.json", kTimeline);

    // Still loading 2.8 s after the pick.
    const std::string midDump = tmp.file("mid.json");
    GameRun r = run("--seconds 9.3 --input " + input + " --save-dir " + tmp.file("other") +
                    " --dump " + midDump);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto mid = readJson(midDump);
    EXPECT_EQ(mid["scene"], "LoadingScene");
    EXPECT_EQ(mid["prefs"]["level"], 1);

    const std::string dump = tmp.file("first.json");
    r = run("--seconds 10.5 --log - --input " + input + " --save-dir " + save + " --dump " + dump);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("could not be pressed"), std::string::npos) << r.output;
    const auto first = readJson(dump);
    ASSERT_EQ(first["scene"], "GamePlay") << r.output;
    EXPECT_EQ(first["prefs"]["PolicyAgreed"], 1);
    EXPECT_EQ(first["prefs"]["level"], 1);
    EXPECT_EQ(first["prefs"]["rateUs"], 2);  // one main-menu visit

    // The briefing panel is open on level 1's text.
    const nlohmann::json* missionUi = nullptr;
    for (const auto& o : first["objects"])
        if (const auto* c = findComponent(o, "MissionUI")) missionUi = c;
    ASSERT_NE(missionUi, nullptr);
    const auto& fields = (*missionUi)["fields"];
    const auto* panel = findObject(first, fields["panelMission"].get<std::string>());
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE((*panel)["activeInHierarchy"].get<bool>());
    const auto* textObject = findObject(first, fields["txtMission"].get<std::string>());
    ASSERT_NE(textObject, nullptr);
    const auto* text = findComponent(*textObject, "Text");
    ASSERT_NE(text, nullptr);
    ASSERT_FALSE(fields["missions"].empty());
    EXPECT_EQ((*text)["fields"]["text"], fields["missions"][0]);
    EXPECT_TRUE((*textObject)["activeInHierarchy"].get<bool>());

    // Second launch, same save: the consent screen hands over at once.
    const std::string again = tmp.file("second.json");
    r = run("--seconds 1.2 --save-dir " + save + " --dump " + again);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(readJson(again)["scene"], "Splash");
}

TEST(MenuFlow, MainMenuAndLevelListScreenshots) {
    TempDir tmp;
    const std::string env = WindowRunEnv();
    // 1920×1080 reference points appear at two thirds in a 1280×720 shot.
    struct Shot {
        const char* file;
        double seconds;
        int x, y;          // a point on an orange (open) button, clear of its label
        int lockedX = -1;  // and one on a locked level button, when the list is shown
    };
    const Shot shots[] = {{"main_menu.png", 5.4, 640 - 160, 346 - 25},
                          {"level_list.png", 6.5, 213 - 66, 287 - 50, 427 - 66}};
    // One run: the main menu shot along the way, the level list at the end.
    std::string events = kTimeline;
    events.insert(events.rfind(']'),
                  R"(, {"at": 5.4, "screenshot": ")" + ScreenshotPath(shots[0].file) + R"("})");
    const GameRun r = RunGame(
        "--seconds 6.5 --width 1280 --height 720 --input " + tmp.write("shots.json", events) +
            " --save-dir " + tmp.file("save") + " --screenshot " + ScreenshotPath(shots[1].file),
        env);
    if (r.output.find("cannot open a window") != std::string::npos) GTEST_SKIP() << r.output;
    ASSERT_EQ(r.exitCode, 0) << r.output;
    for (const Shot& s : shots) {
        SCOPED_TRACE(s.file);
        const std::string png = ScreenshotPath(s.file);
        RecordProperty(s.file, png);
        std::cout << "screenshot: " << png << "\n";
        const Screenshot img = Screenshot::Load(png);
        ASSERT_EQ(img.w, 1280);
        const auto open = img.at(s.x, s.y);
        EXPECT_GT(open[0], 200);
        EXPECT_LT(open[2], 80);
        if (s.lockedX >= 0) {
            // A locked level reads darker than an open one.
            const auto locked = img.at(s.lockedX, s.y);
            EXPECT_LT(locked[0], open[0] - 60);
        }
    }
}
