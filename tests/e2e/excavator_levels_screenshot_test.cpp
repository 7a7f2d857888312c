#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/piloted_shot.h"

// The excavator levels drawn in a window while their pilots are at work, written to
// build/test-screens/ for a look.
namespace {

struct MidWork {
    const char* name;
    int level;
    double seconds;  // from the play scene's start; still at work then: the run reports 1
    bool bluePaint;  // the machine's paint: blue, or else yellow-orange
};

class ExcavatorLevelMidWork : public testing::TestWithParam<MidWork> {};

// Pixels of the machine's paint as lit on screen: the machine is in view. Blue is told from
// the sky, which is paler and greener.
int paintPixels(const Screenshot& img, bool blue) {
    int n = 0;
    for (int y = 0; y < img.h; y += 2)
        for (int x = 0; x < img.w; x += 2) {
            const auto [r, g, b] = img.at(x, y);
            if (blue ? (b > 120 && b > r + 90 && g + 50 < b) : (r > 150 && r > b + 80 && g > 60))
                ++n;
        }
    return n;
}

TEST_P(ExcavatorLevelMidWork, PilotedWindowShowsTheMachineAtWork) {
    const MidWork m = GetParam();
    const std::string png = ScreenshotPath(std::string(m.name) + ".png");
    Screenshot img;
    PilotedWindowShot(m.name, "--scene GamePlay --level " + std::to_string(m.level), m.seconds,
                      &img);
    if (IsSkipped() || HasFatalFailure()) return;
    EXPECT_GT(DistinctColours(img), 300) << png;  // a lit scene, not a blank frame
    EXPECT_GT(paintPixels(img, m.bluePaint), 2000) << png;
}

INSTANTIATE_TEST_SUITE_P(Levels, ExcavatorLevelMidWork,
                         testing::Values(MidWork{"excavator_pipes", 11, 8, false},
                                         // The second pipe carried level over the bed, where
                                         // the first already lies.
                                         MidWork{"level11-pipe-over-bed", 11, 19.3, false},
                                         MidWork{"compact_excavator_shaft", 12, 7, false},
                                         MidWork{"cutter_excavator_demolition", 13, 6, true}),
                         [](const testing::TestParamInfo<MidWork>& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

}  // namespace
