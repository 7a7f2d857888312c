#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/run_game.h"
#include "support/screenshot.h"
#include "support/temp_dir.h"

// The settings screen through the real executable: choices made in one run are there in the
// next, and the window shows the screen and a portrait menu whole.
namespace {

std::string Timeline(const TempDir& tmp, const std::string& events) {
    return tmp.write("input.json", R"({"events": [)" + events + "]}");
}

}  // namespace

TEST(SettingsE2E, ChoicesMadeInOneRunAreThereInTheNext) {
    TempDir tmp;
    const std::string save = tmp.file("save");
    const std::string input = Timeline(tmp,
                                       R"({"at": 2, "click": "Canvas/MainMenu/btnSettings"},
        {"at": 2.5, "click": "Canvas/pnSettings/Box/rowMasterVolume/btnMinus"},
        {"at": 3, "click": "Canvas/pnSettings/Box/rowLeftHanded/btnToggle"},
        {"at": 3.5, "key": "Escape"})");
    GameRun r =
        RunGame("--headless --scene MainMenu --seconds 4 --save-dir " + save + " --input " + input);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("could not be pressed"), std::string::npos) << r.output;

    const std::string dump = tmp.file("dump.json");
    r = RunGame("--headless --scene MainMenu --seconds 0.5 --save-dir " + save + " --dump " + dump);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::ifstream in(dump);
    const auto d = nlohmann::json::parse(in);
    EXPECT_EQ(d["settings"]["master_volume"], 90);
    EXPECT_EQ(d["settings"]["left_handed"], 1);
    EXPECT_EQ(d["settings"]["music_volume"], 100);
    EXPECT_FALSE(d["prefs"].contains("master_volume")) << "settings stay out of the progress";
}

TEST(SettingsE2E, WindowShowsTheSettingsScreenAndAPortraitMenuWhole) {
    TempDir tmp;
    struct Shot {
        const char* file;
        int w, h;
        double seconds;
        const char* events;
        int x, y;  // a point on a button, clear of its label
        std::array<int, 3> colour;
    };
    // The settings screen's first "-" (its Box is centred, rows 70 apart from 150 below its top);
    // the portrait menu's Play button; the portrait level list's tenth button, the last of its
    // second row (the grid shrinks to fit the 1138-unit-wide canvas).
    const Shot shots[] = {
        {"settings.png",
         1920,
         1080,
         2.5,
         R"({"at": 1.5, "click": "Canvas/MainMenu/btnSettings"})",
         900 - 24,
         170 - 20,
         {89, 97, 112}},
        {"portrait_main_menu.png", 800, 1280, 2.5, "", 400 - 150, 612, {242, 125, 25}},
        {"portrait_level_list.png",
         800,
         1280,
         4.0,
         R"({"at": 1.5, "click": "Canvas/MainMenu/btnPlay"})",
         703 - 45,
         711 - 35,
         {119, 83, 55}},
    };
    for (const Shot& s : shots) {
        SCOPED_TRACE(s.file);
        const std::string png = ScreenshotPath(s.file);
        const GameRun r = RunGame("--scene MainMenu --seconds " + std::to_string(s.seconds) +
                                      " --width " + std::to_string(s.w) + " --height " +
                                      std::to_string(s.h) + " --input " + Timeline(tmp, s.events) +
                                      " --save-dir " + tmp.file(s.file) + " --screenshot " + png,
                                  WindowRunEnv());
        if (r.output.find("cannot open a window") != std::string::npos) GTEST_SKIP() << r.output;
        ASSERT_EQ(r.exitCode, 0) << r.output;
        std::cout << "screenshot: " << png << "\n";
        const Screenshot img = Screenshot::Load(png);
        ASSERT_EQ(img.w, s.w);
        ASSERT_EQ(img.h, s.h);
        const auto c = img.at(s.x, s.y);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(c[i], s.colour[i], 12) << i;
    }
}
