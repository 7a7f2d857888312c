#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/render/window.h"
#include "support/piloted_shot.h"
#include "support/run_game.h"
#include "support/temp_dir.h"

namespace {

nlohmann::json readJson(const std::string& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

}  // namespace

TEST(Runner, DemoSceneRunsForTwoSecondsAndDumpsItsState) {
    TempDir tmp;
    const std::string dump = tmp.file("out.json");
    const GameRun r = RunGame("--headless --scene Demo --seconds 2 --dump " + dump +
                              " --log - --save-dir " + tmp.file("save"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto j = readJson(dump);
    EXPECT_EQ(j["scene"], "Demo");
    EXPECT_EQ(j["frameCount"], 120);
    EXPECT_EQ(j["timeScale"], 1.0);
    bool drum = false;
    for (const auto& o : j["objects"]) {
        if (o["path"] != "Truck/Drum") continue;
        drum = true;
        EXPECT_NEAR(o["localEulerAngles"][1].get<double>(), 180.0, 0.01);  // 90 °/s for 2 s
        EXPECT_EQ(o["components"][0]["type"], "DemoSpinner");
        EXPECT_EQ(o["components"][0]["fields"]["degreesPerSecond"], 90.0);
    }
    EXPECT_TRUE(drum);
}

TEST(Runner, ScriptedClickReachesTheButtonAndTheLog) {
    TempDir tmp;
    const std::string input =
        tmp.write("in.json", R"({"events": [{"at": 0.5, "click": "Canvas/pnControls/btnStop"}]})");
    const GameRun r = RunGame("--headless --scene Demo --seconds 1 --log - --save-dir " +
                              tmp.file("s") + " --input " + input);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("Drum stopped\n"), std::string::npos) << r.output;
}

TEST(Runner, BadArgumentsAndFilesExitWithCodeTwoAndOneMessage) {
    TempDir tmp;
    const std::string badInput =
        tmp.write("bad.json", R"({"events": [{"at": -1, "axis": "X", "value": 1}]})");
    const std::string noValue = tmp.write("nv.json", R"({"events": [{"at": 1, "axis": "X"}]})");
    const std::string hugeAt =
        tmp.write("huge.json", R"({"events": [{"at": 1e999, "axis": "X", "value": 1}]})");
    // Data folders with one broken file each; the broken one is read before anything else fails.
    tmp.write("settings/settings.json", R"({"storeUrl": 1e999})");
    tmp.write("bindings/input.json", R"({"keys": [{"key": "A", "axis": "X", "value": 1e999}]})");
    tmp.write("deep/build.json", R"({"scenes": ["Deep"]})");
    std::string deep = R"({"objects": [)";
    for (int i = 0; i < 20000; ++i) deep += R"({"name": "L", "children": [)";
    for (int i = 0; i < 20000; ++i) deep += "]}";
    tmp.write("deep/scenes/Deep.json", deep + "]}");
    const std::pair<std::string, std::string> cases[] = {
        {"--headless --frames abc", "--frames"},
        {"--headless --bogus", "bogus"},
        // Said once: "cranework: --set: --set: ..." was the option's name twice.
        {"--headless --set novalue", "cranework: --set: expected KEY=VALUE, got 'novalue'"},
        {"--headless --set =x", "expected KEY=VALUE, got '=x'"},
        {"--headless --set ad_sever=http://x",
         "no setting 'ad_sever'; the settings are ad_server,"},
        {"--headless --level abc", "--level: a level is a whole number from 1 to"},
        {"--headless --level 2x", "got '2x'"},
        {"--headless --level 0", "got '0'"},
        // A run that never stops would never write its screenshot.
        {"--headless --screenshot " + tmp.file("x.png"),
         "--screenshot needs --seconds or --frames"},
        {"--screenshot " + tmp.file("x.png"), "--screenshot needs --seconds or --frames"},
        {"--headless --scene Nowhere --frames 1", "no scene 'Nowhere'"},
        {"--headless --frames 1 --input " + badInput, "/events/0/at"},
        {"--headless --frames 1 --input " + noValue, "/events/0/value"},
        {"--headless --frames 1 --input /no/such/file.json", "file.json"},
        {"--headless --frames 1 --input " + hugeAt,
         hugeAt + ": /events/0/at: number 1e999 is out of range"},
        {"--headless --frames 1 --data-dir " + tmp.file("settings"),
         tmp.file("settings/settings.json") + ": /storeUrl: number 1e999 is out of range"},
        {"--headless --frames 1 --data-dir " + tmp.file("bindings"),
         tmp.file("bindings/input.json") + ": /keys/0/value: number 1e999 is out of range"},
        {"--headless --frames 1 --data-dir " + tmp.file("deep"),
         tmp.file("deep/scenes/Deep.json") + ": /objects/0/children/0/"},
    };
    for (const auto& [args, expected] : cases) {
        const GameRun r = RunGame(args + " --save-dir " + tmp.file("s"));
        EXPECT_EQ(r.exitCode, 2) << args << "\n" << r.output;
        EXPECT_NE(r.output.find(expected), std::string::npos) << args << "\n" << r.output;
    }
}

TEST(Runner, EveryShippedSettingCanBeOverridden) {
    TempDir tmp;
    std::string sets;
    // Every value a closed loopback port, so no run reaches out.
    const nlohmann::json shipped = readJson(std::string(CW_DEFAULT_DATA_DIR) + "/settings.json");
    for (const auto& [key, value] : shipped.items())
        if (key.front() != '_') sets += " --set " + key + "=http://127.0.0.1:1/";
    const GameRun r = RunGame("--headless --frames 1" + sets + " --save-dir " + tmp.file("s"));
    EXPECT_EQ(r.exitCode, 0) << sets << "\n" << r.output;
}

// The log may sit in the very folder that cannot be written, so the player hears it directly too.
TEST(Runner, AnUnwritableSaveFolderIsSaidOnStandardErrorAndInTheLog) {
    TempDir tmp;
    const std::string blocked = tmp.write("file", "") + "/save";  // under a plain file
    const std::string log = tmp.file("run.log");
    const GameRun r = RunGame("--headless --frames 1 --save-dir " + blocked + " --log " + log);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("cranework: the save folder " + blocked + " cannot be written"),
              std::string::npos)
        << r.output;
    std::ifstream in(log);
    const std::string lines((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(lines.find("Saved store " + blocked), std::string::npos) << lines;
}

// --headless used to ignore --screenshot and report success without a file.
TEST(Runner, HeadlessScreenshotIsDrawnOffscreen) {
    TempDir tmp;
    const std::string png = tmp.file("shot.png");
    const GameRun r = RunGame(
        "--headless --scene MainMenu --frames 30 --width 320 --height 180 "
        "--screenshot " +
        png + " --save-dir " + tmp.file("s"));
    if (r.output.find("cannot open a window") != std::string::npos) GTEST_SKIP() << r.output;
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const Screenshot img = Screenshot::Load(png);
    ASSERT_EQ(img.w, 320) << r.output;
    EXPECT_GT(DistinctColours(img), 50);
}

TEST(Runner, BrokenKeyBindingsAreTheFirstThingTheWindowedGameSays) {
    if (!cw::render::Window::DisplayAvailable())
        GTEST_SKIP() << "the windowed runner needs a display";
    TempDir tmp;
    tmp.write("data/build.json", R"({"scenes": ["Empty"]})");
    tmp.write("data/scenes/Empty.json", R"({"objects": []})");
    tmp.write("data/input.json", R"({"keys": [)");
    // No --headless: the windowed runner, which also opens the sound device (and its library's
    // complaints when there is none).
    const GameRun r =
        RunGame("--frames 2 --data-dir " + tmp.file("data") + " --save-dir " + tmp.file("s"));
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_EQ(r.output.rfind(
                  "cranework: " + tmp.file("data/input.json") + ": /keys/0: not valid JSON", 0),
              0u)
        << r.output;
}

TEST(Runner, LevelOptionIsStoredBeforeTheFirstScene) {
    TempDir tmp;
    const std::string dump = tmp.file("d.json");
    const GameRun r = RunGame("--headless --scene Demo --frames 1 --level 4 --dump " + dump +
                              " --save-dir " + tmp.file("s"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(readJson(dump)["prefs"]["level"], 4);
}

TEST(Runner, WithoutSaveDirProgressAndLogGoUnderTheProductsDataFolder) {
    TempDir tmp;
    const GameRun r =
        RunGame("--headless --scene Demo --frames 1 --level 3", "XDG_DATA_HOME=" + tmp.path());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(std::filesystem::exists(tmp.file("cranework/progress.sqlite")));
    EXPECT_TRUE(std::filesystem::exists(tmp.file("cranework/cranework.log")));
}

TEST(Runner, HelpListsTheOptions) {
    const GameRun r = RunGame("--help");
    EXPECT_EQ(r.exitCode, 0);
    for (const char* opt : {"--headless", "--scene", "--seconds", "--input", "--dump", "--log",
                            "--save-dir", "--data-dir", "--level", "--set"})
        EXPECT_NE(r.output.find(opt), std::string::npos) << opt;
}
