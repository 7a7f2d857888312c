#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "support/game_dump.h"
#include "support/power_line_loss.h"
#include "support/run_game.h"
#include "support/temp_dir.h"

// Each playable level, from the play scene, is won by its pilot through the real executable;
// the power line's level is also lost, played by hand.
namespace {

struct PilotedLevel {
    int level;
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters and digits.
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
                                         PilotedLevel{10, "TowerCraneCarriesTheCrateOverTheLine"},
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

// The crate, wherever it hangs: on the hook or let go under the level.
const nlohmann::json* crate(const nlohmann::json& dump) {
    for (const auto& o : dump["objects"]) {
        const std::string path = o["path"];
        const std::string name = "/Crate";
        if (path.rfind("Levels/Level10/", 0) == 0 && path.size() > name.size() &&
            path.compare(path.size() - name.size(), name.size(), name) == 0)
            return &o;
    }
    ADD_FAILURE() << "no crate";
    return nullptr;
}

// Played by hand, with the crate let down onto the power line: the line takes the crate off the
// hook, and once the crate has had its time to fall the level is lost, its game-over panel up.
TEST(LevelLostOnThePowerLine, CrateLetDownOntoTheLineEndsInGameOver) {
    TempDir tmp;
    const double start = 0.5;  // the play scene shows the briefing at once
    const double moments[] = {start + PowerLineLoss::kOverTheLine, start + PowerLineLoss::kTaken};
    std::string events = PowerLineLoss::Events(start);
    for (int i = 0; i < 2; ++i)
        events += R"(, {"at": )" + std::to_string(moments[i]) + R"(, "dump": ")" +
                  tmp.file("dump" + std::to_string(i) + ".json") + "\"}";
    const GameRun r = RunGame("--headless --scene GamePlay --level 10 --seconds " +
                              std::to_string(start + PowerLineLoss::kLost + 0.3) +
                              " --log - --save-dir " + tmp.file("save") + " --input " +
                              tmp.write("input.json", "{\"events\": [" + events + "]}") +
                              " --dump " + tmp.file("dump-final.json"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto over = ReadDump(tmp.file("dump0.json"));
    const auto taken = ReadDump(tmp.file("dump1.json"));
    const auto lost = ReadDump(tmp.file("dump-final.json"));

    // On the line's bearing the crate rides the hook above the line (its top 6.1 m up).
    const nlohmann::json* carried = crate(over);
    ASSERT_TRUE(carried);
    EXPECT_NE((*carried)["path"], "Levels/Level10/Crate");
    EXPECT_GT((*carried)["position"][1].get<float>(), 6.1f);
    EXPECT_FALSE(DumpedActiveSelf(over, "Canvas/pnGameOver"));

    // Let down, the hook meets the line, which takes the crate; the level is not lost yet.
    const nlohmann::json* dropped = crate(taken);
    ASSERT_TRUE(dropped);
    EXPECT_EQ((*dropped)["path"], "Levels/Level10/Crate");
    EXPECT_FALSE(DumpedActiveSelf(taken, "Canvas/pnGameOver"));
    EXPECT_TRUE(DumpedActiveSelf(taken, "Canvas/pnGamePlay"));

    // Then it is.
    EXPECT_TRUE(DumpedActiveSelf(lost, "Canvas/pnGameOver"));
    EXPECT_FALSE(DumpedActiveSelf(lost, "Canvas/pnGamePlay"));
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
