#include <gtest/gtest.h>

#include <string>

#include "support/piloted_shot.h"

// The train, pallet-stacker, robot-arm and flyer levels drawn in a window mid-work by their
// pilots, written to build/test-screens/ for a look.
namespace {

struct MidWork {
    const char* name;
    int level;
    double seconds;  // still at work then: the run reports 1
};

class SmallMachineMidWork : public testing::TestWithParam<MidWork> {};

TEST_P(SmallMachineMidWork, PilotedWindowShowsTheMachineAtWork) {
    const MidWork m = GetParam();
    Screenshot img;
    PilotedWindowShot(m.name, "--level " + std::to_string(m.level), m.seconds, &img);
    if (IsSkipped() || HasFatalFailure()) return;
    EXPECT_GT(DistinctColours(img), 300);  // a lit scene, not a blank frame
}

INSTANTIATE_TEST_SUITE_P(Levels, SmallMachineMidWork,
                         testing::Values(MidWork{"train_running_to_the_halt", 8, 9},
                                         MidWork{"stacker_carrying_the_pallet", 18, 22},
                                         MidWork{"robot_arm_carrying_a_casting", 19, 4},
                                         MidWork{"flyer_nearing_the_first_ring", 20, 3.2}),
                         [](const testing::TestParamInfo<MidWork>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
