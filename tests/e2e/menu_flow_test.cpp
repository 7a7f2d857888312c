#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/temp_dir.h"

// The whole game from launch to a level's briefing, run headless through the real executable.
namespace {

struct Launch {
    int exitCode;
    std::string output;
};

Launch run(const std::string& args) {
    const std::string cmd = std::string(CW_CRANEWORK_EXE) + " --headless " + args + " 2>&1";
    Launch r{-1, {}};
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

const nlohmann::json* findObject(const nlohmann::json& dump, const std::string& path) {
    for (const auto& o : dump["objects"])
        if (o["path"] == path) return &o;
    return nullptr;
}

const nlohmann::json* findComponent(const nlohmann::json& object, const std::string& type) {
    for (const auto& c : object["components"])
        if (c["type"] == type) return &c;
    return nullptr;
}

// Start-up hands over at 1 s; consent accepted at 1.5 s; the splash lasts 3 s; the menu's
// buttons have slid in by 5.5 s; the level list's by 6.5 s; level 1 then loads for 3 s.
const char* kTimeline = R"({"events": [
  {"at": 1.5, "click": "Canvas/pnPrivacy/btnContinue"},
  {"at": 5.5, "click": "Canvas/MainMenu/btnPlay"},
  {"at": 6.5, "click": "Canvas/panelLevel/Levels/btnLevel1"}
]})";

}  // namespace

TEST(MenuFlow, FirstRunGoesFromConsentToTheBriefingOfLevelOneAndTheNextRunSkipsConsent) {
    TempDir tmp;
    const std::string save = tmp.file("save");
    const std::string input = tmp.write("input.json", kTimeline);

    // Still loading 2.8 s after the pick.
    const std::string midDump = tmp.file("mid.json");
    Launch r = run("--seconds 9.3 --input " + input + " --save-dir " + tmp.file("other") + " --dump " + midDump);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto mid = readJson(midDump);
    EXPECT_EQ(mid["scene"], "LoadingScene");
    EXPECT_EQ(mid["prefs"]["level"], 1);

    const std::string dump = tmp.file("first.json");
    r = run("--seconds 10.5 --log - --input " + input + " --save-dir " + save + " --dump " + dump);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("could not be pressed"), std::string::npos) << r.output;
    const auto first = readJson(dump);
    ASSERT_EQ(first["scene"], "GamePlay") << r.output;
    EXPECT_EQ(first["prefs"]["PolicyAgreed"], 1);
    EXPECT_EQ(first["prefs"]["level"], 1);
    EXPECT_EQ(first["prefs"]["rateUs"], 2);  // one main-menu visit

    // The briefing panel is open on level 1's text.
    const nlohmann::json* missionUi = nullptr;
    for (const auto& o : first["objects"])
        if (const auto* c = findComponent(o, "MissionUI")) missionUi = c;
    ASSERT_NE(missionUi, nullptr);
    const auto& fields = (*missionUi)["fields"];
    const auto* panel = findObject(first, fields["panelMission"].get<std::string>());
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE((*panel)["activeInHierarchy"].get<bool>());
    const auto* textObject = findObject(first, fields["txtMission"].get<std::string>());
    ASSERT_NE(textObject, nullptr);
    const auto* text = findComponent(*textObject, "Text");
    ASSERT_NE(text, nullptr);
    ASSERT_FALSE(fields["missions"].empty());
    EXPECT_EQ((*text)["fields"]["text"], fields["missions"][0]);
    EXPECT_TRUE((*textObject)["activeInHierarchy"].get<bool>());

    // Second launch, same save: the consent screen hands over at once.
    const std::string again = tmp.file("second.json");
    r = run("--seconds 1.2 --save-dir " + save + " --dump " + again);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(readJson(again)["scene"], "Splash");
}
