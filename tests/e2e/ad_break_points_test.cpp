#include <gtest/gtest.h>

#include <sqlite3.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/ads/blocking_fetch.h"
#include "support/dev_server.h"
#include "support/game_dump.h"
#include "support/power_line_loss.h"
#include "support/run_game.h"
#include "support/screenshot.h"
#include "support/temp_dir.h"

// The game against the development server: real ads at the level list's and the pause button's
// break points, through the real executable in real time, so the ad server answers within game
// time as it would for a player.
namespace {

const char* kListener = "AdController/AdmobAdListener";
const char* kFullScreen = "AdController/AdmobAdListener/AdOverlay/FullScreen";
const char* kClose = "AdController/AdmobAdListener/AdOverlay/FullScreen/btnClose";

bool active(const nlohmann::json& dump, const std::string& path) {
    const auto* o = DumpedObject(dump, path);
    return o && (*o)["activeInHierarchy"].get<bool>();
}

struct Click {
    double at;
    std::string target;
    bool afterOutcome = false;  // `at` counts from the moment the pilot's level was decided
};

// Consent at 1.5 s, the level list at 5.5 s: its cover, then 0.5 s later the static
// interstitial, whose close control comes after 3 s; then `level` picked once it has closed.
std::vector<Click> ToTheLevel(int level) {
    return {{1.5, "Canvas/pnPrivacy/btnContinue"},
            {5.5, "Canvas/MainMenu/btnPlay"},
            {9.4, kClose},
            {9.8, "Canvas/panelLevel/Levels/btnLevel" + std::to_string(level)}};
}

// Level 1's briefing closed once it has loaded; then the pause button: cover, interstitial,
// close, resume.
std::vector<Click> ToThePause() {
    std::vector<Click> clicks = ToTheLevel(1);
    clicks.insert(clicks.end(), {{13.8, "Canvas/pnMission/btnMission"},
                                 {14.3, "Canvas/pnGamePlay/btnPause"},
                                 {18.2, kClose},
                                 {18.6, "Canvas/pnPause/btnResume"}});
    return clicks;
}

// A snapshot of the run: a state dump or a window shot written to `file` at `at` seconds from
// launch (or, with `afterOutcome`, from the moment the pilot's level was decided).
struct Snapshot {
    double at;
    std::string kind;  // "dump" or "screenshot"
    std::string file;
    bool afterOutcome = false;
};

// The clicks due before `until`, the snapshots, and any `events` already written out, as an
// input timeline.
std::string Timeline(const std::vector<Click>& clicks, double until = 1e9,
                     const std::vector<Snapshot>& snapshots = {}, const std::string& events = "") {
    std::string out = events;
    auto add = [&out](const std::string& event) {
        out += std::string(out.empty() ? "" : ", ") + event;
    };
    for (const Click& c : clicks)
        if (c.at < until)
            add(std::string("{\"") + (c.afterOutcome ? "afterOutcome" : "at") +
                "\": " + std::to_string(c.at) + ", \"click\": \"" + c.target + "\"}");
    for (const Snapshot& s : snapshots)
        add(std::string("{\"") + (s.afterOutcome ? "afterOutcome" : "at") +
            "\": " + std::to_string(s.at) + ", \"" + s.kind + "\": \"" + s.file + "\"}");
    return "{\"events\": [" + out + "]}";
}

struct AdBreak : ::testing::Test {
    DevServerProcess server;
    TempDir tmp;

    std::string online() const {
        return " --realtime --set probe_url=" + server.Url("/probe") +
               " --set ad_server=" + server.Url("");
    }
    std::string output;

    // One run from launch to `seconds`, following the timeline that far, with a state dump at
    // each of `moments`; the dumps in order, the final state last.
    std::vector<nlohmann::json> runTo(double seconds, const std::vector<double>& moments) {
        std::vector<Snapshot> dumps;
        for (double at : moments)
            dumps.push_back(
                {at, "dump", tmp.file("dump" + std::to_string(dumps.size()) + ".json")});
        const std::string final = tmp.file("dump-final.json");
        const GameRun r = RunGame("--headless --log - --seconds " + std::to_string(seconds) +
                                  " --save-dir " + tmp.file("save") + " --input " +
                                  tmp.write("input.json", Timeline(ToThePause(), seconds, dumps)) +
                                  " --dump " + final + online());
        output = r.output;
        EXPECT_EQ(r.exitCode, 0) << r.output;
        EXPECT_EQ(r.output.find("could not be pressed"), std::string::npos) << r.output;
        std::vector<nlohmann::json> states;
        for (const Snapshot& d : dumps) states.push_back(ReadDump(d.file));
        states.push_back(ReadDump(final));
        return states;
    }
    bool listenerField(const nlohmann::json& dump, const char* field) {
        const auto* fields = DumpedFields(dump, kListener, "AdmobAdListener");
        return fields && (*fields)[field].get<bool>();
    }
    std::string tracking() {
        std::atomic<bool> stop{false};
        return cw::ads::BlockingFetch(server.Url("/tracking"), 5, 1 << 20, stop).body;
    }
};

}  // namespace

TEST_F(AdBreak, TheLevelListShowsTheCoverThenTheInterstitialAndGoesOnAfterItCloses) {
    const auto states = runTo(11, {5.8, 7});
    EXPECT_NE(output.find("Adapter: VastAdServer  ready."), std::string::npos) << output;

    // While the cover is up, just before the interstitial.
    ASSERT_EQ(states[0]["scene"], "MainMenu");
    EXPECT_TRUE(active(states[0], "Canvas/viewingAd"));
    EXPECT_FALSE(active(states[0], kFullScreen));

    // The interstitial is up and the cover gone.
    EXPECT_FALSE(active(states[1], "Canvas/viewingAd"));
    EXPECT_TRUE(active(states[1], kFullScreen));
    EXPECT_TRUE(listenerField(states[1], "staticAdOpened"));

    // Closed, and the game goes on to level 1.
    EXPECT_EQ(states[2]["scene"], "LoadingScene");
    EXPECT_FALSE(active(states[2], kFullScreen));
    EXPECT_FALSE(listenerField(states[2], "staticAdOpened"));
    const std::string hits = tracking();
    const auto impression = hits.find("event=impression&unit=cranework/static");
    ASSERT_NE(impression, std::string::npos) << hits;
    EXPECT_NE(hits.find("event=closeLinear&unit=cranework/static", impression), std::string::npos)
        << hits;
}

TEST_F(AdBreak, OfflineTheLaunchSaysSoOnceAndNoBreakPointShowsAnAd) {
    // The ad server is there, but the probe fails: the SDK never starts.
    const GameRun r =
        RunGame("--headless --realtime --log - --seconds 6 --save-dir " + tmp.file("save") +
                " --input " + tmp.write("input.json", Timeline(ToTheLevel(1), 6)) + " --dump " +
                tmp.file("dump.json") + " --set ad_server=" + server.Url(""));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    int offline = 0;
    for (auto at = r.output.find("------No Internet------"); at != std::string::npos;
         at = r.output.find("------No Internet------", at + 1))
        ++offline;
    EXPECT_EQ(offline, 1) << r.output;
    EXPECT_EQ(r.output.find("Initializing Admob"), std::string::npos) << r.output;
    const auto dump = ReadDump(tmp.file("dump.json"));
    EXPECT_EQ(dump["scene"], "MainMenu");
    EXPECT_TRUE(active(dump, "Canvas/panelLevel"));  // the level list, with no cover before it
    EXPECT_FALSE(active(dump, "Canvas/viewingAd"));
    EXPECT_FALSE(active(dump, kFullScreen));
    EXPECT_EQ(tracking(), "");
}

TEST_F(AdBreak, PausingALevelShowsTheCoverThenTheInterstitialAndTheLevelResumesAfterItCloses) {
    const auto states = runTo(19.5, {14.6, 16});
    ASSERT_EQ(states[0]["scene"], "GamePlay");
    EXPECT_TRUE(active(states[0], "Canvas/viewingAd"));
    EXPECT_TRUE(active(states[0], "Canvas/pnPause"));
    EXPECT_FALSE(active(states[0], kFullScreen));

    EXPECT_FALSE(active(states[1], "Canvas/viewingAd"));
    EXPECT_TRUE(active(states[1], kFullScreen));
    EXPECT_TRUE(listenerField(states[1], "staticAdOpened"));
    EXPECT_EQ(states[1]["timeScale"], 0);

    EXPECT_FALSE(active(states[2], kFullScreen));
    EXPECT_FALSE(active(states[2], "Canvas/pnPause"));
    EXPECT_TRUE(active(states[2], "Canvas/pnGamePlay"));
    EXPECT_EQ(states[2]["timeScale"], 1);
}

// The level list's interstitial while the window is away for 1.5 s: the ad stands still, so
// its close control comes that much later, and it tells its pause and resume. A run without a
// window on screen cannot tell whether the ad was seen, and says so.
TEST_F(AdBreak, AnInterstitialStandsStillWhileTheWindowIsAwayAndTellsIt) {
    const std::vector<Click> clicks = {
        {1.5, "Canvas/pnPrivacy/btnContinue"}, {5.5, "Canvas/MainMenu/btnPlay"}, {11.0, kClose}};
    const std::string dump = tmp.file("dump.json"), final = tmp.file("dump-final.json");
    const GameRun r = RunGame(
        "--headless --log - --seconds 11.5 --save-dir " + tmp.file("save") + " --input " +
        tmp.write("input.json",
                  Timeline(clicks, 1e9, {{9.8, "dump", dump}},
                           R"({"at": 6.5, "focus": "lost"}, {"at": 8.0, "focus": "gained"})")) +
        " --dump " + final + online());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("could not be pressed"), std::string::npos) << r.output;
    // Shown at 6 s for 3 s, it would have been closable at 9 s; away 1.5 s, not before 10.5 s.
    const nlohmann::json away = ReadDump(dump);
    EXPECT_TRUE(active(away, kFullScreen));
    const auto* close = DumpedFields(away, kClose, "Button");
    ASSERT_TRUE(close && close->contains("interactable")) << (close ? close->dump() : "");
    EXPECT_FALSE((*close)["interactable"].get<bool>());
    EXPECT_FALSE(active(ReadDump(final), kFullScreen));
    const std::string hits = tracking();
    for (const char* event : {"pause", "resume", "ViewUndetermined", "closeLinear"}) {
        const std::string hit = std::string("event=") + event + "&unit=cranework/static";
        const auto first = hits.find(hit);
        EXPECT_NE(first, std::string::npos) << event << "\n" << hits;
        EXPECT_EQ(hits.find(hit, first + 1), std::string::npos) << event << " twice";
    }
    EXPECT_EQ(hits.find("event=Viewable&unit=cranework/static"), std::string::npos) << hits;
}

TEST_F(AdBreak, WindowShotsOfTheMenuBannerAndAnInterstitialOverThePlayScene) {
    const std::string env = WindowRunEnv();
    struct Shot {
        const char* file;
        double seconds;
        int x, y;  // a point inside the ad, in a 1280x720 shot
    };
    // The banner sits top centre (320x50 units of an 800x450 screen: 512x80 pixels); the
    // interstitial's picture is centred.
    const Shot shots[] = {{"ad_banner_menu.png", 5.3, 640, 40},
                          {"ad_interstitial_play.png", 16.0, 640, 360}};
    // One run: the banner's moment shot along the way, the interstitial's at the end.
    const GameRun r = RunGame(
        "--seconds 16 --fps 30 --width 1280 --height 720 --input " +
            tmp.write("shots.json",
                      Timeline(ToThePause(), 16,
                               {{shots[0].seconds, "screenshot", ScreenshotPath(shots[0].file)}})) +
            " --save-dir " + tmp.file("save") + " --screenshot " + ScreenshotPath(shots[1].file) +
            online(),
        env);
    if (r.output.find("cannot open a window") != std::string::npos) GTEST_SKIP() << r.output;
    ASSERT_EQ(r.exitCode, 0) << r.output;
    for (const Shot& s : shots) {
        SCOPED_TRACE(s.file);
        const std::string png = ScreenshotPath(s.file);
        RecordProperty(s.file, png);
        std::cout << "screenshot: " << png << "\n";
        const Screenshot img = Screenshot::Load(png);
        ASSERT_EQ(img.w, 1280);
        // The test creative's stripes: magenta (230, 60, 160) or slate (40, 40, 60).
        int striped = 0;
        for (int dx = -40; dx <= 40; dx += 4) {
            const auto p = img.at(s.x + dx, s.y);
            const bool magenta = p[0] > 180 && p[1] < 110 && p[2] > 110;
            const bool slate = p[0] < 70 && p[1] < 70 && p[2] < 90 && p[2] > p[1];
            striped += magenta || slate;
        }
        EXPECT_GT(striped, 15) << "no ad creative at " << s.x << "," << s.y;
    }
}

namespace {

// A save in which every level up to `level` is unlocked, as the game stores it.
void UnlockUpTo(const std::string& saveDir, int level) {
    std::filesystem::create_directories(saveDir);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((saveDir + "/progress.sqlite").c_str(), &db), SQLITE_OK);
    const std::string sql =
        "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
        "INSERT INTO kv VALUES ('levelUnlock', " +
        std::to_string(level) + ");";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

struct Outcome {
    const char* name;
    int level;
    bool won;
    const char* panel;
    bool byHand = false;  // lost on the power line along a scripted timeline, not by the pilot
};

void PrintTo(const Outcome& o, std::ostream* os) { *os << o.name; }

class AdAfterOutcome : public AdBreak, public ::testing::WithParamInterface<Outcome> {
protected:
    // By hand, the power line's briefing is closed once the level has loaded, and the level is
    // lost a fixed time after that: frames are fixed steps, paced to the wall clock.
    static constexpr double kBriefing = 13.8;

    // The level reached through the menus and played by its pilot or by hand, in one run that
    // goes on `linger` seconds after the outcome, with a state dump at each of `moments` after
    // it. The dumps in order, the final state last.
    std::vector<nlohmann::json> play(double linger, std::vector<Click> clicks,
                                     const std::vector<double>& moments) {
        const Outcome& o = GetParam();
        const std::string save = tmp.file("save");
        UnlockUpTo(save, o.level);
        // The pilot's runs count from its outcome; by hand, its moment is known from launch.
        const double outcome = o.byHand ? kBriefing + PowerLineLoss::kLost : 0;
        for (Click& c : clicks)
            if (c.afterOutcome && o.byHand) c = {outcome + c.at, c.target};
        std::vector<Snapshot> dumps;
        for (double at : moments)
            dumps.push_back({outcome + at, "dump",
                             tmp.file("dump" + std::to_string(dumps.size()) + ".json"), !o.byHand});
        const std::string final = tmp.file("dump-final.json");
        const std::string how = o.byHand ? " --seconds " + std::to_string(outcome + linger)
                                         : " --autoplay --level " + std::to_string(o.level) +
                                               " --seconds 150 --linger " + std::to_string(linger);
        const std::string events = o.byHand ? PowerLineLoss::Events(kBriefing) : "";
        const GameRun r =
            RunGame("--headless --scene Startup" + how + " --log - --save-dir " + save +
                    " --input " + tmp.write("input.json", Timeline(clicks, 1e9, dumps, events)) +
                    " --dump " + final + online());
        output = r.output;
        // A run by hand ends at its time, whatever the outcome.
        EXPECT_EQ(r.exitCode, o.won || o.byHand ? 0 : 1) << r.output;
        EXPECT_EQ(r.output.find("could not be pressed"), std::string::npos) << r.output;
        std::vector<nlohmann::json> states;
        for (const Snapshot& d : dumps) states.push_back(ReadDump(d.file));
        states.push_back(ReadDump(final));
        return states;
    }
};

}  // namespace

TEST_P(AdAfterOutcome, TheOutcomePanelShowsTheCoverThenTheInterstitialAndGoesOnAfterItCloses) {
    const Outcome& o = GetParam();
    std::vector<Click> clicks = ToTheLevel(o.level);
    // The interstitial closed once its countdown has run out; the panel's main-menu button then
    // leaves the level.
    clicks.push_back({4.5, kClose, true});
    clicks.push_back({5.0, std::string(o.panel) + "/btnMainMenu", true});
    const auto states = play(6.5, clicks, {0.65, 1.5});
    ASSERT_NE(output.find(o.won ? "Level Complete Fun" : "Game Over Fun"), std::string::npos);

    // Half a second after the outcome its panel is up, and the cover 0.1 s after that.
    ASSERT_EQ(states[0]["scene"], "GamePlay");
    EXPECT_TRUE(active(states[0], o.panel));
    EXPECT_TRUE(active(states[0], "Canvas/viewingAd"));
    EXPECT_FALSE(active(states[0], kFullScreen));

    // Then the interstitial comes up and the level stands still behind it.
    EXPECT_FALSE(active(states[1], "Canvas/viewingAd"));
    EXPECT_TRUE(active(states[1], kFullScreen));
    EXPECT_TRUE(listenerField(states[1], "staticAdOpened"));
    EXPECT_EQ(states[1]["timeScale"], 0);

    EXPECT_EQ(states[2]["scene"], "MainMenu");
    EXPECT_FALSE(active(states[2], kFullScreen));
    EXPECT_FALSE(listenerField(states[2], "staticAdOpened"));
}

INSTANTIATE_TEST_SUITE_P(
    Pilot, AdAfterOutcome,
    ::testing::Values(Outcome{"LevelComplete", 1, true, "Canvas/pnLevelComplete"},
                      Outcome{"GameOver", 10, false, "Canvas/pnGameOver", true}),
    [](const auto& info) { return std::string(info.param.name); });
