#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/game_session.h"
#include "app/run_recording.h"
#include "platform/services/kv_store.h"
#include "platform/services/paths.h"
#include "support/temp_dir.h"

// The best run of a level is kept beside its record, replaced only by a faster win, and can be
// watched from the level-complete panel.
namespace {

using cw::KvStore;
using cw::app::GameSession;
using cw::app::Options;

constexpr int kLevel = 5;  // its pilot wins in a few seconds

// The pilot wins the level; half a second after the win the panel's watch button is tapped.
int WinAndTapWatch(const TempDir& tmp, const std::string& name) {
    Options o;
    o.headless = true;
    o.autoplay = true;
    o.level = kLevel;
    o.linger = 2;
    o.saveDir = tmp.file("save");
    o.logFile = tmp.file(name + ".log");
    o.inputFile = tmp.write(name + ".json", R"({"events": [{"afterOutcome": 0.5,
        "click": "Canvas/pnLevelComplete/btnWatchBest"}]})");
    GameSession session(o);
    session.Start();
    while (!session.ShouldStop()) session.Frame(1.0 / 60);
    return session.Finish();
}

std::string Slurp(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(BestRun, OnlyAFasterWinReplacesTheKeptRunAndADamagedOneSaysSoOnce) {
    TempDir tmp;
    const std::string file = cw::SaveFilePath(tmp.file("save"));
    {
        KvStore store(file);
        store.SetLevelRecord(kLevel, 1.0, 3);  // a record no pilot beats
        store.SetBestRun(kLevel, "{\"replay\": ");
    }
    // A slower win keeps what is there, damaged or not; watching it says why it cannot be.
    ASSERT_EQ(WinAndTapWatch(tmp, "slower"), 0) << Slurp(tmp.file("slower.log"));
    EXPECT_EQ(KvStore(file).GetBestRun(kLevel), "{\"replay\": ");
    const std::string slower = Slurp(tmp.file("slower.log"));
    EXPECT_EQ(Count(slower, "Cannot watch the best run of level 5: it is damaged or cut short"), 1u)
        << slower;

    {
        KvStore store(file);
        store.SetLevelRecord(kLevel, 9999.0, 0);
    }
    // A faster win takes the place of the damaged run, and that run can be watched.
    ASSERT_EQ(WinAndTapWatch(tmp, "faster"), 0) << Slurp(tmp.file("faster.log"));
    const auto kept = KvStore(file).GetBestRun(kLevel);
    ASSERT_TRUE(kept);
    const cw::app::RunRecording run = cw::app::ParseRecording(*kept, "kept", CW_VERSION);
    EXPECT_EQ(run.level, kLevel);
    EXPECT_EQ(run.scene, "GamePlay");
    EXPECT_GT(run.steps.size(), 60u);
    const std::string faster = Slurp(tmp.file("faster.log"));
    EXPECT_EQ(Count(faster, "Cannot watch"), 0u) << faster;
    // The watched run's win is the recorded one's: nothing of it reaches the game's log or store.
    EXPECT_EQ(Count(faster, "Level Complete Fun"), 1u) << faster;
    EXPECT_LT(KvStore(file).GetLevelRecord(kLevel)->bestSeconds, 9999.0);
}

}  // namespace
