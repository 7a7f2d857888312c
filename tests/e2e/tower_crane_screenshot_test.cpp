#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <set>

#include <nlohmann/json.hpp>

#include "support/game_dump.h"
#include "support/run_game.h"
#include "support/screenshot.h"
#include "support/temp_dir.h"

// The tower crane level drawn in a window while its pilot carries the first load.

TEST(TowerCraneWindow, MidLiftShowsTheCraneCarryingItsLoad) {
    TempDir tmp;
    // Kept, so a run leaves the modelled crane to look at.
    const std::string png = ScreenshotPath("tower_crane_lift.png");
    // 12 s in, the pilot has the first crate on the hook and is slewing toward the zones.
    const GameRun r =
        RunGame("--level 3 --autoplay --seconds 12 --width 1280 --height 720 --screenshot " + png +
                    " --dump " + tmp.file("dump.json") + " --save-dir " + tmp.file("s"),
                WindowRunEnv());
    if (r.output.find("cannot open a window") != std::string::npos) GTEST_SKIP() << r.output;
    // Mid-lift the level is not won yet, so the autoplay run reports 1; 2 would be a failure.
    ASSERT_EQ(r.exitCode, 1) << r.output;

    std::ifstream in(tmp.file("dump.json"));
    const nlohmann::json dump = nlohmann::json::parse(in);
    const auto* held = DumpedObject(dump, "Levels/Level3/TowerCrane/Hook/HookTrigger/Load1");
    ASSERT_NE(held, nullptr) << "the first load is not on the hook";
    EXPECT_GT((*held)["position"][1].get<float>(), 2.0f);  // off the ground

    const Screenshot img = Screenshot::Load(png);
    ASSERT_EQ(img.w, 1280);
    ASSERT_EQ(img.h, 720);
    int yellow = 0, crate = 0;
    std::set<int> colours;
    for (int y = 0; y < img.h; y += 2)
        for (int x = 0; x < img.w; x += 2) {
            const unsigned char* p = &img.px[(static_cast<size_t>(y) * img.w + x) * 4];
            const int cr = p[0], cg = p[1], cb = p[2];
            colours.insert(cr << 16 | cg << 8 | cb);
            if (cr > 170 && cg > 120 && cb < 70 && cr - cb > 120) ++yellow;  // mast and jib paint
            if (cr > 110 && cr < 200 && cg > 60 && cg < 130 && cb < 70 && cr - cg > 35) ++crate;
        }
    EXPECT_GT(colours.size(), 300u);  // a lit scene, not a sky-blank frame
    // The lattice mast and jib show their paint between open bays (about 2000 samples here);
    // a crane missing from the frame shows none.
    EXPECT_GT(yellow, 1200);  // the crane stands in view
    EXPECT_GT(crate, 40);     // and so does the crate it carries
}

// The crane's control panel at 1280×720: every button shows its label and its key, written to
// build/test-screens/crane_controls.png for a look.
TEST(TowerCraneWindow, ControlPanelShowsALabelAndAKeyOnEveryButton) {
    TempDir tmp;
    const std::string png = ScreenshotPath("crane_controls.png");
    const std::string input = tmp.write(
        "input.json", R"({"events": [{"at": 0.5, "click": "Canvas/pnMission/btnMission"}]})");
    const GameRun r =
        RunGame("--level 3 --scene GamePlay --seconds 1.5 --width 1280 --height 720 --input " +
                    input + " --screenshot " + png + " --save-dir " + tmp.file("s"),
                WindowRunEnv());
    if (r.output.find("cannot open a window") != std::string::npos) GTEST_SKIP() << r.output;
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::cout << "screenshot: " << png << "\n";
    const Screenshot img = Screenshot::Load(png);
    ASSERT_EQ(img.w, 1280);
    ASSERT_EQ(img.h, 720);

    // Button centres in 1920×1080 canvas units from the bottom-left (right-anchored ones from the
    // right); the shot is two thirds of that. Buttons are 150 units square.
    struct Button {
        const char* name;
        int x, y;
    };
    const Button buttons[] = {{"slew ↺", 130, 130},       {"slew ↻", 310, 130},
                              {"trolley out", -310, 130}, {"trolley in", -130, 130},
                              {"hook ▲", -130, 510},      {"hook ▼", -130, 330}};
    for (const Button& b : buttons) {
        SCOPED_TRACE(b.name);
        const int cx = (b.x < 0 ? 1920 + b.x : b.x) * 2 / 3, cy = 720 - b.y * 2 / 3;
        const int half = 50;
        int label = 0, key = 0;
        for (int y = cy - half; y < cy + half; ++y)
            for (int x = cx - half; x < cx + half; ++x) {
                const auto p = img.at(x, y);
                const bool white = p[0] > 200 && p[1] > 200 && p[2] > 200;
                const bool yellow = p[0] > 200 && p[1] > 160 && p[2] < 120;
                if (white && y > cy + half * 0.28) ++label;  // the label's strip along the bottom
                if (yellow && y < cy - half * 0.4 && x > cx - half * 0.2)
                    ++key;  // the key, top right
            }
        EXPECT_GT(label, 40);
        EXPECT_GT(key, 8);
    }
}
