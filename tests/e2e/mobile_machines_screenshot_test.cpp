#include <gtest/gtest.h>

#include <string>

#include "support/piloted_shot.h"

// The mobile-crane, mixer and roller levels drawn in a window mid-work by their pilots, written
// to build/test-screens/ for a look.
namespace {

struct MidWork {
    const char* name;
    int level;
    double seconds;  // still at work then: the run reports 1
};

class MobileMachineMidWork : public testing::TestWithParam<MidWork> {};

TEST_P(MobileMachineMidWork, PilotedWindowShowsTheMachineAtWork) {
    const MidWork m = GetParam();
    Screenshot img;
    PilotedWindowShot(m.name, "--level " + std::to_string(m.level), m.seconds, &img);
    if (IsSkipped() || HasFatalFailure()) return;
    EXPECT_GT(DistinctColours(img), 300);  // a lit scene, not a blank frame
}

INSTANTIATE_TEST_SUITE_P(Levels, MobileMachineMidWork,
                         testing::Values(MidWork{"mobile_crane_slewing_the_crate", 5, 23},
                                         MidWork{"mixer_pouring_the_drive", 6, 13},
                                         MidWork{"mixer_casting_the_tank_lid", 15, 4},
                                         MidWork{"truck_crane_lifting_a_pallet", 16, 15},
                                         MidWork{"roller_paving_the_drive", 17, 31}),
                         [](const testing::TestParamInfo<MidWork>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
