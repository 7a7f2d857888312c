#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "support/run_game.h"
#include "support/screenshot.h"
#include "support/temp_dir.h"

// Every page of the help screen drawn in a window, kept in build/test-screens/help_page_N.png
// for a look: each page is turned to through the page button as a player would, both columns
// carry text, and no page repeats the one before.
TEST(HelpScreenWindow, EveryPageShowsTwoColumnsOfControls) {
    constexpr int kPages = 5;
    Screenshot before;
    for (int page = 1; page <= kPages; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        TempDir tmp;
        std::string events = R"({"at": 2, "click": "Canvas/MainMenu/btnHelp"})";
        for (int turn = 1; turn < page; ++turn)
            events += R"(, {"at": )" + std::to_string(2 + 0.1 * turn) +
                      R"(, "click": "Canvas/helpScreen/btnNextPage"})";
        const std::string input = tmp.write("input.json", "{\"events\": [" + events + "]}");
        const std::string png = ScreenshotPath("help_page_" + std::to_string(page) + ".png");
        const GameRun r = RunGame(
            "--scene MainMenu --seconds 2.8 --width 1280 --height 720 "
            "--input " +
                input + " --screenshot " + png + " --save-dir " + tmp.file("s"),
            WindowRunEnv());
        if (r.output.find("cannot open a window") != std::string::npos) GTEST_SKIP() << r.output;
        ASSERT_EQ(r.exitCode, 0) << r.output;
        EXPECT_EQ(r.output.find("could not be pressed"), std::string::npos) << r.output;
        std::cout << "screenshot: " << png << "\n";
        const Screenshot img = Screenshot::Load(png);
        ASSERT_EQ(img.w, 1280);
        // Light text on the dark backdrop, in the left and in the right column.
        auto lit = [&](int x0, int x1) {
            int n = 0;
            for (int y = img.h * 3 / 10; y < img.h * 7 / 10; y += 2)
                for (int x = x0; x < x1; x += 2) {
                    const auto [red, green, blue] = img.at(x, y);
                    if (red > 180 && green > 180 && blue > 180) ++n;
                }
            return n;
        };
        EXPECT_GT(lit(img.w / 20, img.w * 9 / 20), 500) << png;
        EXPECT_GT(lit(img.w * 11 / 20, img.w * 19 / 20), 300) << png;
        if (!before.px.empty()) {
            size_t differ = 0;
            for (size_t i = 0; i < img.px.size(); i += 4) differ += img.px[i] != before.px[i];
            EXPECT_GT(differ, img.px.size() / 4 / 100) << "the page did not turn";
        }
        before = img;
    }
}
