#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "support/game_dump.h"
#include "support/piloted_shot.h"
#include "support/run_game.h"
#include "support/screenshot.h"
#include "support/temp_dir.h"

// The free-play site played through the game itself: each machine picked in turn and worked on
// its main control, so every family's hand-over runs in the real executable.
namespace {

struct Family {
    const char* label;
    const char* pad;  // Site/<pad>/<machine>
    const char* machine;
    const char* axis;  // the control that moves it
    float value;
};

// In the picker's order (data/free-play/site.json).
const Family kFamilies[] = {
    {"Truck", "Truck", "Truck", "GasBrake", 1},
    {"Tipper", "Tipper", "Tipper", "GasBrake", 1},
    {"Mixer", "Mixer", "Mixer", "GasBrake", 1},
    {"Roller", "Roller", "Roller", "GasBrake", 1},
    {"Bulldozer", "Bulldozer", "Bulldozer", "GasBrake", 1},
    {"Excavator", "Excavator", "Excavator", "GasBrake", 1},
    {"Compact excavator", "CompactExcavator", "CompactExcavator", "GasBrake", 1},
    {"Cutter excavator", "CutterExcavator", "CutterExcavator", "GasBrake", 1},
    {"Pallet stacker", "Stacker", "Stacker", "GasBrake", 1},
    {"Robot arm", "RobotArm", "RobotArm", "RobotLeftRight", 1},
    {"Tower crane", "TowerCrane", "TowerCrane", "MCLR", 1},
    {"Mobile crane", "MobileCrane", "MobileCrane", "CraneBody", 1},
    {"Truck crane", "TruckCrane", "TruckCrane", "TruckCraneBody", 1},
    {"Flyer", "Flyer", "Flyer", "Vertical", 1},
    {"Train", "Train", "Train", "TrainAcc", 1},
};

constexpr double kFirst = 0.5, kEach = 2.5, kHold = 1.6;

// World positions of `root` and, with `parts`, of everything under it, by path. Angles are left
// out: wheels turn on their own, and one rotation has several Euler spellings.
std::map<std::string, std::vector<double>> Positions(const nlohmann::json& dump,
                                                     const std::string& root, bool parts) {
    std::map<std::string, std::vector<double>> out;
    for (const auto& o : dump["objects"]) {
        const std::string path = o["path"];
        if (path != root && !(parts && path.rfind(root + "/", 0) == 0)) continue;
        out[path] = o["position"].get<std::vector<double>>();
    }
    return out;
}

// How far the most moved of them went between two dumps, in metres.
double MostMoved(const nlohmann::json& before, const nlohmann::json& after, const std::string& root,
                 bool parts) {
    const auto a = Positions(before, root, parts), b = Positions(after, root, parts);
    double most = 0;
    for (const auto& [path, p] : a) {
        auto it = b.find(path);
        if (it == b.end() || p.size() != 3 || it->second.size() != 3) continue;
        most = std::fmax(
            most, std::hypot(p[0] - it->second[0], p[1] - it->second[1], p[2] - it->second[2]));
    }
    return most;
}

TEST(FreePlaySite, EachMachinePickedInTurnMovesOnItsControlAndTheOthersWait) {
    TempDir tmp;
    std::string events;
    auto add = [&events](const std::string& e) { events += (events.empty() ? "" : ",") + e; };
    const int n = static_cast<int>(std::size(kFamilies));
    for (int i = 0; i <= n; ++i)
        add("{\"at\":" + std::to_string(kFirst + i * kEach - 0.05) + ",\"dump\":\"" +
            tmp.file("at" + std::to_string(i) + ".json") + "\"}");
    for (int i = 0; i < n; ++i) {
        const double t = kFirst + i * kEach;
        const Family& f = kFamilies[i];
        add("{\"at\":" + std::to_string(t) + ",\"click\":\"Canvas/pnGamePlay/btnMachines\"}");
        add("{\"at\":" + std::to_string(t + 0.2) + ",\"click\":\"Canvas/pnPicker/Grid/btnPick" +
            f.pad + "\"}");
        add("{\"at\":" + std::to_string(t + 0.4) + ",\"axis\":\"" + f.axis +
            "\",\"value\":" + std::to_string(f.value) + "}");
        add("{\"at\":" + std::to_string(t + 0.4 + kHold) + ",\"axis\":\"" + f.axis +
            "\",\"value\":0}");
    }
    const GameRun r = RunGame("--headless --scene FreePlay --seconds " +
                              std::to_string(kFirst + n * kEach + 0.5) + " --log - --save-dir " +
                              tmp.file("save") + " --input " +
                              tmp.write("input.json", "{\"events\":[" + events + "]}"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("could not be pressed"), std::string::npos) << r.output;

    std::vector<nlohmann::json> at;
    for (int i = 0; i <= n; ++i)
        at.push_back(ReadDump(tmp.file("at" + std::to_string(i) + ".json")));
    for (int i = 0; i < n; ++i) {
        const Family& f = kFamilies[i];
        SCOPED_TRACE(f.label);
        EXPECT_NE(r.output.find(std::string("Free play: driving ") + f.label), std::string::npos);
        // Its turn moved it (a crane or the arm moves its parts, the others their body) ...
        const std::string self = std::string("Site/") + f.pad + "/" + f.machine;
        EXPECT_GT(MostMoved(at[i], at[i + 1], self, true), 0.2);
        // ... and nobody else's turn did: every other machine's body holds still (the one left
        // just before may still roll to a stop on its brakes, or the flyer drift to a hover).
        for (int j = 0; j < n; ++j) {
            if (j == i) continue;
            const std::string other =
                std::string("Site/") + kFamilies[j].pad + "/" + kFamilies[j].machine;
            EXPECT_LT(MostMoved(at[i], at[i + 1], other, false), j == i - 1 ? 8.0 : 0.05)
                << kFamilies[j].label << " moved during " << f.label << "'s turn";
        }
    }
}

// The site as the player first sees it, and the picker over the site seen from above.
TEST(FreePlaySite, WindowShowsTheSiteAndThePicker) {
    TempDir tmp;
    const std::string site = ScreenshotPath("free_play_site.png");
    const std::string picker = ScreenshotPath("free_play_picker.png");
    const std::string input =
        tmp.write("input.json", "{\"events\": [{\"at\": 1.5, \"screenshot\": \"" + site +
                                    "\"}, {\"at\": 1.6, \"click\": "
                                    "\"Canvas/pnGamePlay/btnMachines\"}]}");
    const GameRun r = RunGame("--scene FreePlay --seconds 2.5 --input " + input + " --screenshot " +
                                  picker + " --save-dir " + tmp.file("s"),
                              WindowRunEnv());
    if (r.output.find("cannot open a window") != std::string::npos) GTEST_SKIP() << r.output;
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::cout << "screenshots: " << site << " " << picker << "\n";
    EXPECT_GT(DistinctColours(Screenshot::Load(site)), 300);
    EXPECT_GT(DistinctColours(Screenshot::Load(picker)), 300);
}

}  // namespace
