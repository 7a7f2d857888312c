#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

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

// A moment of a piloted run to shoot: test-screens/<name>.png, `seconds` from launch.
struct ShotAt {
    std::string name;
    double seconds;
};

// Lets a level's pilot play it in a 1280x720 window, shoots each of `shots` (in time order; the
// run ends at the last) and loads them into `imgs`, kept as test-screens/<name>.png. `level` is
// the level's part of the command line ("--level 4"). The level must still be in play at the end
// (the run reports 1). Skips the test when no window can open; the caller returns on a skip or a
// failure (IsSkipped(), HasFatalFailure()).
inline void PilotedWindowShots(const std::vector<ShotAt>& shots, const std::string& level,
                               std::vector<Screenshot>* imgs) {
    TempDir tmp;
    std::string events;
    for (size_t i = 0; i + 1 < shots.size(); ++i)
        events += std::string(events.empty() ? "" : ", ") +
                  "{\"at\": " + std::to_string(shots[i].seconds) + ", \"screenshot\": \"" +
                  ScreenshotPath(shots[i].name + ".png") + "\"}";
    const GameRun r =
        RunGame(level + " --autoplay --seconds " + std::to_string(shots.back().seconds) +
                    " --width 1280 --height 720 --screenshot " +
                    ScreenshotPath(shots.back().name + ".png") + " --input " +
                    tmp.write("shots.json", "{\"events\": [" + events + "]}") + " --save-dir " +
                    tmp.file("s"),
                WindowRunEnv());
    if (r.output.find("cannot open a window") != std::string::npos) GTEST_SKIP() << r.output;
    ASSERT_EQ(r.exitCode, 1) << r.output;
    for (const ShotAt& shot : shots) {
        imgs->push_back(Screenshot::Load(ScreenshotPath(shot.name + ".png")));
        ASSERT_EQ(imgs->back().w, 1280) << shot.name;
    }
}

// One shot of a piloted run, `seconds` from launch.
inline void PilotedWindowShot(const std::string& name, const std::string& level, double seconds,
                              Screenshot* img) {
    std::vector<Screenshot> imgs;
    PilotedWindowShots({{name, seconds}}, level, &imgs);
    if (!imgs.empty()) *img = imgs.back();
}
