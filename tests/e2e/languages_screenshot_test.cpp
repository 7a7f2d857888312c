#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/run_game.h"
#include "support/screenshot.h"
#include "support/temp_dir.h"

// The game in the device's language, through the real executable and its window: the main
// menu, the settings screen and a briefing drawn in German and in Russian (shots in
// build/test-screens/ for a look), while the state the game keeps stays in English.
namespace {

// A device whose locale asks for `lang` (LC_ALL and LC_MESSAGES would win over LANG).
std::string Locale(const std::string& lang) {
    return WindowRunEnv() + " LC_ALL= LC_MESSAGES= LANG=" + lang;
}

// The pixels of a rectangle of a shot, as a plain sum: enough to tell one label from another.
long Ink(const Screenshot& img, int x0, int y0, int x1, int y1) {
    long sum = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const auto c = img.at(x, y);
            sum += c[0] + c[1] + c[2];
        }
    return sum;
}

}  // namespace

TEST(LanguagesE2E, MenusSettingsAndABriefingAreDrawnInTheDevicesLanguage) {
    TempDir tmp;
    long settingsTitle[3] = {};
    const char* const locales[] = {"C.UTF-8", "de_DE.UTF-8", "ru_RU.UTF-8"};
    const char* const names[] = {"en", "de", "ru"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(locales[i]);
        const std::string menu = ScreenshotPath(std::string("main-menu-") + names[i] + ".png");
        const std::string settings = ScreenshotPath(std::string("settings-") + names[i] + ".png");
        const std::string dump = tmp.file(std::string("dump-") + names[i] + ".json");
        const std::string input = tmp.write(std::string("input-") + names[i] + ".json",
                                            R"({"events": [
            {"at": 2.5, "screenshot": ")" + menu +
                                                R"("},
            {"at": 3, "click": "Canvas/MainMenu/btnSettings"},
            {"at": 4, "screenshot": ")" + settings +
                                                R"("},
            {"at": 4, "dump": ")" + dump + R"("}]})");
        GameRun r = RunGame("--scene MainMenu --seconds 4.2 --input " + input + " --save-dir " +
                                tmp.file(names[i]) + " --log -",
                            Locale(locales[i]));
        if (r.output.find("cannot open a window") != std::string::npos) GTEST_SKIP() << r.output;
        ASSERT_EQ(r.exitCode, 0) << r.output;
        EXPECT_EQ(r.output.find("not available"), std::string::npos) << r.output;
        std::cout << "screenshots: " << menu << " " << settings << "\n";
        const Screenshot img = Screenshot::Load(settings);
        ASSERT_EQ(img.w, 1280);
        // The settings screen's title, across the top of its centred box.
        settingsTitle[i] = Ink(img, 440, 20, 840, 70);

        // What the game keeps (and the checks read) is the English source, in every language.
        std::ifstream in(dump);
        const auto d = nlohmann::json::parse(in);
        bool titleFound = false;
        for (const auto& o : d["objects"])
            if (o["path"] == "Canvas/pnSettings/Box/Title")
                for (const auto& c : o["components"])
                    if (c["type"] == "Text") titleFound = c["fields"]["text"] == "SETTINGS";
        EXPECT_TRUE(titleFound);

        if (i == 0) continue;
        const std::string briefing = ScreenshotPath(std::string("briefing-") + names[i] + ".png");
        r = RunGame("--scene GamePlay --level 3 --seconds 2 --save-dir " + tmp.file(names[i]) +
                        " --screenshot " + briefing,
                    Locale(locales[i]));
        ASSERT_EQ(r.exitCode, 0) << r.output;
        std::cout << "screenshot: " << briefing << "\n";
    }
    EXPECT_NE(settingsTitle[0], settingsTitle[1]) << "German draws the English title";
    EXPECT_NE(settingsTitle[0], settingsTitle[2]) << "Russian draws the English title";
    EXPECT_NE(settingsTitle[1], settingsTitle[2]);
}
