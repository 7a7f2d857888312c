#pragma once

#include <gtest/gtest.h>

#include <iostream>
#include <set>
#include <string>

#include "support/run_game.h"
#include "support/screenshot.h"
#include "support/temp_dir.h"

// How many colours a shot holds (every second pixel each way): a lit scene has hundreds, a blank
// frame a handful.
inline int DistinctColours(const Screenshot& img) {
    std::set<int> seen;
    for (int y = 0; y < img.h; y += 2)
        for (int x = 0; x < img.w; x += 2) {
            const auto [r, g, b] = img.at(x, y);
            seen.insert(r << 16 | g << 8 | b);
        }
    return static_cast<int>(seen.size());
}

// Lets a level's pilot play it in a 1280x720 window for `seconds` and loads the last frame, kept
// as test-screens/<name>.png. `level` is the level's part of the command line ("--level 4").
// The level must still be in play then (the run reports 1). Skips the test when no window can
// open; the caller returns on a skip or a failure (IsSkipped(), HasFatalFailure()).
inline void PilotedWindowShot(const std::string& name, const std::string& level, double seconds,
                              Screenshot* img) {
    TempDir tmp;
    const std::string png = ScreenshotPath(name + ".png");
    const GameRun r = RunGame(level + " --autoplay --seconds " + std::to_string(seconds) +
                                  " --width 1280 --height 720 --screenshot " + png +
                                  " --save-dir " + tmp.file("s"),
                              WindowRunEnv());
    if (r.output.find("cannot open a window") != std::string::npos) GTEST_SKIP() << r.output;
    ASSERT_EQ(r.exitCode, 1) << r.output;
    std::cout << "screenshot: " << png << "\n";
    *img = Screenshot::Load(png);
    ASSERT_EQ(img->w, 1280);
}
