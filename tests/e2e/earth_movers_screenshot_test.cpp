#include <gtest/gtest.h>

#include <string>

#include "support/piloted_shot.h"

// The earth-moving levels drawn in a window mid-work by their pilots, written to
// build/test-screens/ for a look.
namespace {

struct MidWork {
    const char* name;
    int level;
    double seconds;  // still at work then: the run reports 1
};

class EarthMoverMidWork : public testing::TestWithParam<MidWork> {};

TEST_P(EarthMoverMidWork, PilotedWindowShowsTheMachineAtWork) {
    const MidWork m = GetParam();
    Screenshot img;
    PilotedWindowShot(m.name, "--level " + std::to_string(m.level), m.seconds, &img);
    if (IsSkipped() || HasFatalFailure()) return;
    EXPECT_GT(DistinctColours(img), 300);  // a lit scene, not a blank frame
}

INSTANTIATE_TEST_SUITE_P(Levels, EarthMoverMidWork,
                         testing::Values(MidWork{"tipper_unloading_sand", 4, 10.5},
                                         MidWork{"bulldozer_pushing_rubble", 14, 40}),
                         [](const testing::TestParamInfo<MidWork>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
