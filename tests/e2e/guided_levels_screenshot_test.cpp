#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "support/piloted_shot.h"
#include "support/run_game.h"
#include "support/screenshot.h"
#include "support/temp_dir.h"

// The tutorial, the guided truck route, the roof fitting, the power-line level and the
// truck-and-crane job drawn in a window mid-play, written to build/test-screens/ for a look.
namespace {

// Pixels of the hints' text colour, and the columns they span.
struct HintInk {
    int count = 0;
    int minX = 1 << 30, maxX = -1;
};

HintInk hintInk(const Screenshot& img) {
    HintInk ink;
    for (int y = 0; y < img.h / 2; ++y)
        for (int x = 0; x < img.w; ++x) {
            const auto [r, g, b] = img.at(x, y);
            if (r > 230 && g > 200 && g < 250 && b > 100 && b < 180 && r - b > 70) {
                ++ink.count;
                ink.minX = std::min(ink.minX, x);
                ink.maxX = std::max(ink.maxX, x);
            }
        }
    return ink;
}

struct Screen {
    int w, h;
};

class TutorialHintOnScreen : public testing::TestWithParam<Screen> {};

// The first hint, right after the briefing closes, on a wide, a 4:3 and a tall-phone screen: its
// text is drawn, large enough to read, and nowhere cut off at the edges.
TEST_P(TutorialHintOnScreen, FirstHintIsWholeAndLegible) {
    const Screen s = GetParam();
    TempDir tmp;
    const std::string png =
        ScreenshotPath("tutorial_hint_" + std::to_string(s.w) + "x" + std::to_string(s.h) + ".png");
    const std::string input = tmp.write(
        "input.json", R"({"events": [{"at": 0.5, "click": "Canvas/pnMission/btnMission"}]})");
    const GameRun r =
        RunGame("--level 1 --scene GamePlay --seconds 1.5 --width " + std::to_string(s.w) +
                    " --height " + std::to_string(s.h) + " --input " + input + " --screenshot " +
                    png + " --save-dir " + tmp.file("s"),
                WindowRunEnv());
    if (r.output.find("cannot open a window") != std::string::npos) GTEST_SKIP() << r.output;
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::cout << "screenshot: " << png << "\n";
    const Screenshot img = Screenshot::Load(png);
    ASSERT_EQ(img.w, s.w);
    const HintInk ink = hintInk(img);
    // The first hint at 46 canvas units leaves over a thousand lit pixels even on the smallest
    // of these screens; a hint scaled down to a smudge leaves a few dozen.
    EXPECT_GT(ink.count, 800) << png;
    EXPECT_GT(ink.minX, s.w / 50) << png;
    EXPECT_LT(ink.maxX, s.w - s.w / 50) << png;
}

INSTANTIATE_TEST_SUITE_P(Screens, TutorialHintOnScreen,
                         testing::Values(Screen{1280, 720}, Screen{1024, 768}, Screen{2340, 1080}),
                         [](const testing::TestParamInfo<Screen>& info) {
                             return std::to_string(info.param.w) + "x" +
                                    std::to_string(info.param.h);
                         });

// The truck driven on the gas alone into the first bend, which turns left: the left-turn hint is
// up, above the truck, while the road ahead bends the way it names.
TEST(TutorialFirstBend, LeftHintShowsAtTheFirstBend) {
    TempDir tmp;
    const std::string png = ScreenshotPath("tutorial_first_bend.png");
    const std::string input = tmp.write("input.json", R"({"events": [
        {"at": 0.5, "click": "Canvas/pnMission/btnMission"},
        {"at": 0.6, "axis": "GasBrake", "value": 1}]})");
    const GameRun r = RunGame("--level 1 --scene GamePlay --seconds 2.8 --input " + input +
                                  " --screenshot " + png + " --save-dir " + tmp.file("s"),
                              WindowRunEnv());
    if (r.output.find("cannot open a window") != std::string::npos) GTEST_SKIP() << r.output;
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::cout << "screenshot: " << png << "\n";
    EXPECT_GT(hintInk(Screenshot::Load(png)).count, 800) << png;
}

struct Moment {
    const char* name;
    double seconds;  // still in play then: the run reports 1
    bool hint;       // a tutorial hint is up
};

// Moments of one piloted run of a level, in time order.
struct MidPlay {
    const char* name;
    int level;
    std::vector<Moment> moments;
};

class GuidedLevelMidPlay : public testing::TestWithParam<MidPlay> {};

TEST_P(GuidedLevelMidPlay, PilotedWindowShowsTheLevel) {
    const MidPlay& m = GetParam();
    std::vector<ShotAt> shots;
    for (const Moment& at : m.moments) shots.push_back({at.name, at.seconds});
    std::vector<Screenshot> imgs;
    PilotedWindowShots(shots, "--level " + std::to_string(m.level), &imgs);
    if (IsSkipped() || HasFatalFailure()) return;
    for (size_t i = 0; i < m.moments.size(); ++i) {
        SCOPED_TRACE(m.moments[i].name);
        EXPECT_GT(DistinctColours(imgs[i]), 300);  // a lit scene, not a blank frame
        if (m.moments[i].hint) {
            EXPECT_GT(hintInk(imgs[i]).count, 1000);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, GuidedLevelMidPlay,
    testing::Values(
        MidPlay{
            "tutorial", 1, {{"tutorial_truck_route", 4, true}, {"tutorial_crane_phase", 20, true}}},
        MidPlay{"truck_route_gates", 2, {{"truck_route_gates", 8, false}}},
        MidPlay{"roof_fitting_lift", 9, {{"roof_fitting_lift", 12, false}}},
        MidPlay{"power_line_lift", 10, {{"power_line_lift", 12, false}}},
        MidPlay{"truck_and_crane_lift", 7, {{"truck_and_crane_lift", 36, false}}}),
    [](const testing::TestParamInfo<MidPlay>& info) { return std::string(info.param.name); });

}  // namespace
