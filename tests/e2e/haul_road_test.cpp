#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/game_dump.h"
#include "support/run_game.h"
#include "support/temp_dir.h"

// The truck route's haul road, driven headless through the real executable.
namespace {

// A truck at speed steered hard at either edge of the road is held on it by the kerb and the
// fence behind it: it used to run off across the site (x ±11.8 m two seconds later) and, held
// on the gas, out of it.
TEST(HaulRoad, ATruckSteeredAtTheEdgeStaysOnTheRoad) {
    for (const char* steer : {"1", "-1"}) {
        SCOPED_TRACE(steer);
        TempDir tmp;
        const std::string input =
            tmp.write("input.json", std::string(R"({"events": [
                {"at": 0.3, "click": "Canvas/pnMission/btnMission"},
                {"at": 0.5, "axis": "GasBrake", "value": 1},
                {"at": 2.0, "axis": "Steer", "value": )") +
                                        steer + R"(}, {"at": 2.5, "axis": "Steer", "value": 0}]})");
        const GameRun r =
            RunGame("--headless --scene GamePlay --level 2 --seconds 4 --save-dir " +
                    tmp.file("save") + " --input " + input + " --dump " + tmp.file("dump.json"));
        ASSERT_EQ(r.exitCode, 0) << r.output;
        std::ifstream in(tmp.file("dump.json"));
        const auto d = nlohmann::json::parse(in);
        const nlohmann::json* truck = DumpedObject(d, "Levels/Level2/Truck");
        const nlohmann::json* recovery = DumpedObject(d, "Levels/Level2/Recovery");
        ASSERT_TRUE(truck && recovery);
        const float x = (*truck)["position"][0], y = (*truck)["position"][1];
        EXPECT_LT(std::abs(x), 5.0f) << "the fences stand 5.5 m out";
        EXPECT_GT(y, 0.5f);
        EXPECT_EQ((*recovery)["components"][0]["fields"]["recoveries"], 0);
    }
}

}  // namespace
