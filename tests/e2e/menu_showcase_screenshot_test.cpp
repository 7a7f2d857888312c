#include <gtest/gtest.h>

#include <iostream>
#include <set>
#include <string>

#include "support/run_game.h"
#include "support/screenshot.h"
#include "support/temp_dir.h"

// The main menu drawn in a window, kept in build/test-screens/main_menu.png for a look.
// Behind its buttons stands a site with a tower crane and a truck, seen through a veil.
TEST(MainMenuWindow, ShowsTheCraneOnItsSiteBehindTheButtons) {
    TempDir tmp;
    const std::string png = ScreenshotPath("main_menu.png");
    const GameRun r = RunGame(
        "--scene MainMenu --seconds 1.5 --width 1280 --height 720 "
        "--screenshot " +
            png + " --save-dir " + tmp.file("s"),
        WindowRunEnv());
    if (r.output.find("cannot open a window") != std::string::npos) GTEST_SKIP() << r.output;
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::cout << "screenshot: " << png << "\n";
    const Screenshot img = Screenshot::Load(png);
    ASSERT_EQ(img.w, 1280);
    // Right of the buttons and below the title: the crane's yellow mast and jib, and a scene
    // of many colours rather than the flat backdrop the menu had.
    int crane = 0;
    std::set<int> seen;
    for (int y = img.h * 3 / 10; y < img.h * 3 / 4; y += 2)
        for (int x = img.w * 2 / 3; x < img.w - 160; x += 2) {
            const auto [red, green, blue] = img.at(x, y);
            seen.insert(red << 16 | green << 8 | blue);
            if (red > green && green > blue && red - blue > 60 && green - blue > 40) ++crane;
        }
    std::cout << "crane pixels " << crane << ", colours " << seen.size() << "\n";
    EXPECT_GT(crane, 150) << png;
    EXPECT_GT(seen.size(), 300u) << png;
}
