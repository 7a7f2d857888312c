#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "support/dev_server.h"
#include "support/game_dump.h"
#include "support/run_game.h"
#include "support/temp_dir.h"

// The developer scene with the ads test panel, through the real executable against the
// development server.
namespace {

std::string fieldOf(const nlohmann::json& dump, const std::string& path, const char* type,
                    const char* field) {
    const auto* fields = DumpedFields(dump, path, type);
    return fields ? (*fields)[field].dump() : "";
}

}  // namespace

TEST(AdsTestScene, StaysAfterTheHandOverAndItsButtonsDriveTheAdsAndTheClock) {
    DevServerProcess server;
    TempDir tmp;
    // The clock stopped, then the main-menu placement: the static interstitial comes up.
    const std::string input = tmp.write("input.json", R"({"events": [
        {"at": 2.5, "click": "Canvas/Panel/btn_time0"},
        {"at": 3, "click": "Canvas/Panel/btn_onMainMenu"}]})");
    const GameRun r =
        RunGame("--headless --realtime --scene AdsTest --seconds 4 --log - --save-dir " +
                tmp.file("save") + " --input " + input + " --dump " + tmp.file("dump.json") +
                " --set probe_url=" + server.Url("/probe") + " --set ad_server=" + server.Url(""));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("could not be pressed"), std::string::npos) << r.output;
    // The callback log takes the start-up hand-over, so no error says nobody did.
    EXPECT_EQ(r.output.find("You might haven't written code"), std::string::npos) << r.output;
    const nlohmann::json dump = ReadDump(tmp.file("dump.json"));
    EXPECT_EQ(dump["scene"], "AdsTest");
    EXPECT_EQ(dump["timeScale"], 0);
    EXPECT_EQ(fieldOf(dump, "Canvas/Panel/txtTime", "Text", "text"), "\"time: 0\"");
    EXPECT_EQ(fieldOf(dump, "AdController/AdmobAdListener", "AdmobAdListener", "staticAdOpened"),
              "true");
    EXPECT_EQ(fieldOf(dump, "AdController", "AdController", "staticAdCount"), "1");
}
