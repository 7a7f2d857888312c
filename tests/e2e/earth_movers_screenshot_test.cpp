#include <gtest/gtest.h>

#include <iostream>
#include <set>
#include <string>

#include "support/run_game.h"
#include "support/screenshot.h"
#include "support/temp_dir.h"

// The earth-moving levels drawn in a window mid-work by their pilots, written to
// build/test-screens/ for a look.
namespace {

struct MidWork {
    const char* name;
    int level;
    double seconds;  // still at work then: the run reports 1
};

int colours(const Screenshot& img) {
    std::set<int> seen;
    for (int y = 0; y < img.h; y += 2)
        for (int x = 0; x < img.w; x += 2) {
            const auto [r, g, b] = img.at(x, y);
            seen.insert(r << 16 | g << 8 | b);
        }
    return static_cast<int>(seen.size());
}

class EarthMoverMidWork : public testing::TestWithParam<MidWork> {};

TEST_P(EarthMoverMidWork, PilotedWindowShowsTheMachineAtWork) {
    const MidWork m = GetParam();
    TempDir tmp;
    const std::string png = ScreenshotPath(std::string(m.name) + ".png");
    const GameRun r =
        RunGame("--level " + std::to_string(m.level) + " --autoplay --seconds " +
                    std::to_string(m.seconds) + " --width 1280 --height 720 --screenshot " + png +
                    " --save-dir " + tmp.file("s"),
                WindowRunEnv());
    if (r.output.find("cannot open a window") != std::string::npos) GTEST_SKIP() << r.output;
    ASSERT_EQ(r.exitCode, 1) << r.output;
    std::cout << "screenshot: " << png << "\n";
    const Screenshot img = Screenshot::Load(png);
    ASSERT_EQ(img.w, 1280);
    EXPECT_GT(colours(img), 300);  // a lit scene, not a blank frame
}

INSTANTIATE_TEST_SUITE_P(Levels, EarthMoverMidWork,
                         testing::Values(MidWork{"tipper_unloading_sand", 4, 10.5},
                                         MidWork{"bulldozer_pushing_rubble", 14, 40}),
                         [](const testing::TestParamInfo<MidWork>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
