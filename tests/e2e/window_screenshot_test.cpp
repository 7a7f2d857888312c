#include <gtest/gtest.h>

#include <set>

#include "support/run_game.h"
#include "support/screenshot.h"
#include "support/temp_dir.h"

TEST(WindowE2E, DemoSceneScreenshotShowsTheSiteAndTheControlsWhereTheyBelong) {
    TempDir tmp;
    const std::string png = tmp.file("demo.png");
    const GameRun r = RunGame("--scene Demo --seconds 1 --width 1280 --height 720 --screenshot " +
                                  png + " --save-dir " + tmp.file("s"),
                              WindowRunEnv());
    if (r.output.find("cannot open a window") != std::string::npos) GTEST_SKIP() << r.output;
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const Screenshot img = Screenshot::Load(png);
    ASSERT_EQ(img.w, 1280);
    ASSERT_EQ(img.h, 720);

    // Not blank: a lit scene has many colours.
    std::set<int> colours;
    for (int y = 0; y < img.h; y += 8)
        for (int x = 0; x < img.w; x += 8) {
            const auto c = img.at(x, y);
            colours.insert(c[0] << 16 | c[1] << 8 | c[2]);
        }
    EXPECT_GT(colours.size(), 200u);

    // The orange STOP button sits at the right of the bottom panel: reference (1720, 930) of
    // 1920×1080 is (1147, 620) at 1280×720; sample its upper-left part, clear of the label.
    const auto stop = img.at(1147 - 70, 620 - 40);
    EXPECT_GT(stop[0], 200);
    EXPECT_NEAR(stop[1], 153, 30);
    EXPECT_LT(stop[2], 60);
    // The blue hold buttons at the bottom left.
    const auto left = img.at(100 - 50, 620 - 40);
    EXPECT_LT(left[0], 90);
    EXPECT_GT(left[2], 180);
    // The sky at the top centre, above the title.
    const auto sky = img.at(200, 5);
    EXPECT_GT(sky[2], sky[0]);
}
