#include <gtest/gtest.h>

#include <string>

#include "support/run_game.h"
#include "support/temp_dir.h"

// Each playable level, from the play scene, is won by its pilot through the real executable.
namespace {

struct PilotedLevel {
    int level;
    const char* what;
};

class LevelWonByPilot : public testing::TestWithParam<PilotedLevel> {};

TEST_P(LevelWonByPilot, HeadlessRunEndsWithTheWin) {
    TempDir tmp;
    const int level = GetParam().level;
    const GameRun r = RunGame("--headless --autoplay --level " + std::to_string(level) +
                              " --log - --save-dir " + tmp.file("save"));
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("level " + std::to_string(level) + "\n"), std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("Level Complete Fun"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("Game Over Fun"), std::string::npos) << r.output;
    // The site's edge is well off every pilot's route.
    EXPECT_EQ(r.output.find("Machine near the edge"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("Machine recovered"), std::string::npos) << r.output;
}

INSTANTIATE_TEST_SUITE_P(PlayScene, LevelWonByPilot,
                         testing::Values(PilotedLevel{1, "TutorialTruckIntoTheBayThenTheCrane"},
                                         PilotedLevel{2, "TruckThroughTheGatesToCompletion"},
                                         PilotedLevel{3, "TowerCraneZoneChain"},
                                         PilotedLevel{4, "TipperSandOntoTheBed"},
                                         PilotedLevel{5, "MobileCraneUnloadsTheLorry"},
                                         PilotedLevel{6, "MixerPoursTheDrive"},
                                         PilotedLevel{7, "TruckBringsTheCratesTheCraneSetsThemUp"},
                                         PilotedLevel{8, "TrainRunsToTheHaltAndStopsInTheBay"},
                                         PilotedLevel{9, "RoofFitting"},
                                         PilotedLevel{11, "ExcavatorLoadsPipesOntoTheTruck"},
                                         PilotedLevel{12, "CompactExcavatorBuildsTheShaft"},
                                         PilotedLevel{13, "CutterExcavatorClearsTheWall"},
                                         PilotedLevel{14, "BulldozerRubbleIntoTheSpoilArea"},
                                         PilotedLevel{15, "MixerCastsTheTankLid"},
                                         PilotedLevel{16, "TruckCraneBeatsTheClock"},
                                         PilotedLevel{17, "MixerPoursTheRollerPaves"},
                                         PilotedLevel{18, "StackerPutsThePalletIntoTheRackSlot"},
                                         PilotedLevel{19, "RobotArmSetsTheCastingsIntoTheFixtures"},
                                         PilotedLevel{20, "FlyerThroughTheRingsOntoThePad"}),
                         [](const testing::TestParamInfo<PilotedLevel>& info) {
                             return std::string(info.param.what);
                         });

// The power-line level's pilot lowers the crate onto the line: the line drops it and the run
// ends on the loss, without waiting out its time.
TEST(LevelLostByPilot, LoadLoweredOntoThePowerLineEndsInGameOver) {
    TempDir tmp;
    const GameRun r = RunGame("--headless --autoplay --level 10 --seconds 120 --log - --save-dir " +
                              tmp.file("save"));
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("Game Over Fun"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("Level Complete Fun"), std::string::npos) << r.output;
}

TEST(LevelWonByPilot, LevelWithoutAPilotFails) {
    TempDir tmp;
    const GameRun r =
        RunGame("--headless --autoplay --level 6 --seconds 5 --save-dir " + tmp.file("save"));
    EXPECT_EQ(r.exitCode, 1) << r.output;
}

}  // namespace
