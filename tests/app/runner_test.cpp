#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "support/temp_dir.h"

namespace {

struct RunResult {
    int exitCode;
    std::string output;  // stdout and stderr together
};

RunResult run(const std::string& args) {
    const std::string cmd = std::string(CW_CRANEWORK_EXE) + " " + args + " 2>&1";
    RunResult r{-1, {}};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) r.output.append(buf.data(), n);
    const int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

nlohmann::json readJson(const std::string& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

}  // namespace

TEST(Runner, DemoSceneRunsForTwoSecondsAndDumpsItsState) {
    TempDir tmp;
    const std::string dump = tmp.file("out.json");
    const RunResult r = run("--headless --scene Demo --seconds 2 --dump " + dump + " --log - --save-dir " +
                      tmp.file("save"));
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
    const std::string input = tmp.write("in.json", R"({"events": [{"at": 0.5, "click": "Canvas/pnControls/btnStop"}]})");
    const RunResult r = run("--headless --scene Demo --seconds 1 --log - --save-dir " + tmp.file("s") +
                      " --input " + input);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("Drum stopped\n"), std::string::npos) << r.output;
}

TEST(Runner, BadArgumentsAndFilesExitWithCodeTwoAndOneMessage) {
    TempDir tmp;
    const std::string badInput = tmp.write("bad.json", R"({"events": [{"at": -1, "axis": "X", "value": 1}]})");
    const std::string noValue = tmp.write("nv.json", R"({"events": [{"at": 1, "axis": "X"}]})");
    const std::pair<std::string, std::string> cases[] = {
        {"--headless --frames abc", "--frames"},
        {"--headless --bogus", "bogus"},
        {"--headless --set novalue", "KEY=VALUE"},
        {"--headless --scene Nowhere --frames 1", "no scene 'Nowhere'"},
        {"--headless --frames 1 --input " + badInput, "/events/0/at"},
        {"--headless --frames 1 --input " + noValue, "/events/0/value"},
        {"--headless --frames 1 --input /no/such/file.json", "file.json"},
    };
    for (const auto& [args, expected] : cases) {
        const RunResult r = run(args + " --save-dir " + tmp.file("s"));
        EXPECT_EQ(r.exitCode, 2) << args << "\n" << r.output;
        EXPECT_NE(r.output.find(expected), std::string::npos) << args << "\n" << r.output;
    }
}

TEST(Runner, LevelOptionIsStoredBeforeTheFirstScene) {
    TempDir tmp;
    const std::string dump = tmp.file("d.json");
    const RunResult r = run("--headless --scene Demo --frames 1 --level 4 --dump " + dump + " --save-dir " +
                      tmp.file("s"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(readJson(dump)["prefs"]["level"], 4);
}

TEST(Runner, HelpListsTheOptions) {
    const RunResult r = run("--help");
    EXPECT_EQ(r.exitCode, 0);
    for (const char* opt : {"--headless", "--scene", "--seconds", "--input", "--dump", "--log",
                            "--save-dir", "--data-dir", "--level", "--set"})
        EXPECT_NE(r.output.find(opt), std::string::npos) << opt;
}
