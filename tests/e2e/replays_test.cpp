#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_game.h"
#include "support/screenshot.h"
#include "support/temp_dir.h"

// Runs recorded with --record play again with --replay: the same frames, the same final state.
namespace {

constexpr int kLevels = 20;
constexpr int kWorkers = 4;

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct RoundTrip {
    GameRun recorded;
    GameRun replayed;
};

// The level's pilot plays it with a recording made; then the recording is played, each run with
// a store of its own. Both take a dump half a second in and one at the end.
RoundTrip RecordAndReplay(const TempDir& tmp, int level) {
    const std::string n = std::to_string(level);
    const auto timeline = [&](const std::string& run) {
        return tmp.write(run + n + ".json", R"({"events": [{"at": 0.5, "dump": ")" +
                                                tmp.file(run + n + "-mid.json") + "\"}]}");
    };
    RoundTrip r;
    r.recorded = RunGame("--headless --autoplay --level " + n + " --save-dir " +
                         tmp.file("save-a" + n) + " --record " + tmp.file("run" + n + ".replay") +
                         " --input " + timeline("a") + " --dump " + tmp.file("a" + n + ".json"));
    r.replayed = RunGame("--headless --replay " + tmp.file("run" + n + ".replay") + " --save-dir " +
                         tmp.file("save-b" + n) + " --input " + timeline("b") + " --dump " +
                         tmp.file("b" + n + ".json"));
    return r;
}

TEST(Replay, EveryPilotRunReplaysToTheSameStateMidwayAndAtTheEnd) {
    TempDir tmp;
    // Each level's two runs are one after the other; a few levels go at once.
    std::vector<RoundTrip> runs(kLevels);
    std::atomic<int> next{0};
    std::vector<std::future<void>> workers;
    for (int w = 0; w < kWorkers; ++w)
        workers.push_back(std::async(std::launch::async, [&] {
            for (int i; (i = next++) < kLevels;) runs[i] = RecordAndReplay(tmp, i + 1);
        }));
    for (auto& w : workers) w.get();
    for (int level = 1; level <= kLevels; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const RoundTrip& r = runs[level - 1];
        const std::string n = std::to_string(level);
        ASSERT_EQ(r.recorded.exitCode, 0) << r.recorded.output;
        ASSERT_EQ(r.replayed.exitCode, 0) << r.replayed.output;
        // A replay that lost its way says so, though the state may catch up.
        EXPECT_EQ(r.replayed.output.find("replay:"), std::string::npos) << r.replayed.output;
        const std::string mid = Slurp(tmp.file("a" + n + "-mid.json"));
        ASSERT_FALSE(mid.empty());
        EXPECT_TRUE(mid == Slurp(tmp.file("b" + n + "-mid.json")));
        const std::string end = Slurp(tmp.file("a" + n + ".json"));
        ASSERT_NE(end.find("\"scene\""), std::string::npos);
        EXPECT_TRUE(end == Slurp(tmp.file("b" + n + ".json")));
        // Watching changes no progress: the replay kept no store of its own on disk.
        EXPECT_FALSE(std::filesystem::exists(tmp.file("save-b" + n + "/progress.sqlite")));
    }
}

// A recording this version cannot play is refused with one message, and the run does nothing
// else: no dump, no save folder, no log.
TEST(Replay, RecordingsOfAnotherVersionOrCutShortAreRefused) {
    TempDir tmp;
    ASSERT_EQ(RunGame("--headless --autoplay --level 5 --save-dir " + tmp.file("rec") +
                      " --record " + tmp.file("run.replay"))
                  .exitCode,
              0);
    const std::string good = Slurp(tmp.file("run.replay"));
    std::string other = good;
    const std::string build = "\"build\":\"" CW_VERSION "\"";
    ASSERT_NE(other.find(build), std::string::npos) << other.substr(0, 200);
    other.replace(other.find(build), build.size(), "\"build\":\"0.0.1-other\"");
    const struct {
        const char* what;
        std::string text;
        std::string message;
    } cases[] = {
        {"another version", other,
         "it was recorded by version 0.0.1-other and this is version " CW_VERSION},
        {"cut short", good.substr(0, good.size() / 2), "it is damaged or cut short"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = tmp.write(std::string(c.what) + ".replay", c.text);
        const std::string save = tmp.file(std::string(c.what) + "-save");
        const GameRun r = RunGame("--headless --replay '" + file + "' --save-dir '" + save +
                                  "' --dump '" + save + ".json'");
        EXPECT_EQ(r.exitCode, 2) << r.output;
        EXPECT_NE(r.output.find("cranework: cannot play the recording " + file + ": " + c.message),
                  std::string::npos)
            << r.output;
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
        EXPECT_FALSE(std::filesystem::exists(save));
        EXPECT_FALSE(std::filesystem::exists(save + ".json"));
    }
}

// Lit yellow: what a held hold button turns to while a replay is on screen.
int LitPixels(const Screenshot& shot, double x0, double x1, double y0, double y1) {
    int n = 0;
    for (int y = static_cast<int>(y0 * shot.h); y < static_cast<int>(y1 * shot.h); ++y)
        for (int x = static_cast<int>(x0 * shot.w); x < static_cast<int>(x1 * shot.w); ++x) {
            const auto [r, g, b] = shot.at(x, y);
            n += r > 170 && g > 140 && b < 90;
        }
    return n;
}

// The truck's pilot holds the gas a second in and steers not at all yet: in the window the
// replay shows its gas button lit and its steering buttons not, under the replay's bar.
TEST(Replay, InAWindowTheHeldControlsLightUnderTheReplayBar) {
    TempDir tmp;
    const std::string run = tmp.file("truck.replay");
    ASSERT_EQ(RunGame("--headless --autoplay --level 2 --save-dir " + tmp.file("rec") +
                      " --record " + run)
                  .exitCode,
              0);
    const std::string shot = ScreenshotPath("replay-watched-controls-lit.png");
    std::filesystem::remove(shot);
    const GameRun r = RunGame(
        "--replay " + run + " --seconds 1.1 --width 1280 --height 720 --save-dir " +
            tmp.file("watch") + " --input " +
            tmp.write("shot.json", R"({"events": [{"at": 1, "screenshot": ")" + shot + "\"}]}"),
        WindowRunEnv());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const Screenshot img = Screenshot::Load(shot);
    ASSERT_EQ(img.w, 1280);
    // Gas sits in the bottom-right corner, the steering buttons in the bottom-left one; key
    // hints are yellow too, but small.
    EXPECT_GT(LitPixels(img, 0.85, 1.0, 0.78, 1.0), 3000);
    EXPECT_LT(LitPixels(img, 0.0, 0.25, 0.78, 1.0), 1000);
    // The bar's pause button, orange, bottom centre.
    const auto [r0, g0, b0] = img.at(683, 655);
    EXPECT_GT(r0, 200);
    EXPECT_GT(g0, 100);
    EXPECT_LT(g0, 190);
    EXPECT_LT(b0, 60);
}

}  // namespace
