#include "shell/level_records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "platform/core/context.h"
#include "platform/core/log.h"
#include "platform/services/kv_store.h"
#include "support/temp_dir.h"

namespace {

// Each test has a session and a store file of its own; reopen() is a new run of the game.
class LevelRecords : public ::testing::Test {
protected:
    void SetUp() override { reopen(); }
    void reopen() { cw::KvStore::Open(dir.file("save.db")); }
    TempDir dir;
    cw::Context session;
    cw::Context::Scope inSession{session};
    cw::LogCapture log;
};

TEST(StarLimitsRule, EachLimitIsTheSlowestTimeThatStillEarnsItsStars) {
    const StarLimits limits{30, 50, 130};
    struct Case {
        double seconds;
        int stars;
    };
    for (const Case c : {Case{4, 3}, Case{30, 3}, Case{30.01, 2}, Case{50, 2}, Case{50.5, 1},
                         Case{130, 1}, Case{131, 0}}) {
        EXPECT_EQ(StarsFor(limits, c.seconds), c.stars) << c.seconds << " s";
    }
}

TEST_F(LevelRecords, FasterTimeAndMostStarsAreKeptAcrossRuns) {
    EXPECT_FALSE(ReadLevelRecord(2));
    WinRecord first = KeepWin(2, 40, 2);
    EXPECT_TRUE(first.newBest);

    reopen();
    WinRecord slower = KeepWin(2, 55, 1);
    EXPECT_FALSE(slower.newBest);
    EXPECT_EQ(slower.stars, 1);  // this win's own stars, for the panel
    EXPECT_EQ(slower.kept.bestSeconds, 40);
    EXPECT_EQ(slower.kept.stars, 2);

    reopen();
    EXPECT_TRUE(KeepWin(2, 25.5, 3).newBest);
    EXPECT_FALSE(KeepWin(2, 25.5, 3).newBest);  // a tie is not a new best

    reopen();
    const auto kept = ReadLevelRecord(2);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->bestSeconds, 25.5);
    EXPECT_EQ(kept->stars, 3);
    KeepWin(5, 90, 1);
    EXPECT_EQ(TotalStars(20), 4);
    EXPECT_EQ(TotalStars(4), 3);  // levels past the list's end do not count
    // The progress keys are untouched by records.
    EXPECT_FALSE(cw::KvStore::Current().HasKey("level"));
    EXPECT_TRUE(log.lines().empty());
}

// Rows an outside hand or a failing disk could leave: each reads as no record with one line,
// counts for nothing, and the next win replaces it.
TEST_F(LevelRecords, DamagedRecordReadsAsNoRecordWithOneLogLine) {
    struct Case {
        const char* what;
        double seconds;
        int stars;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();  // SQLite stores it as NULL
    const double inf = std::numeric_limits<double>::infinity();
    for (const Case c :
         {Case{"no time", nan, 2}, Case{"endless time", inf, 2}, Case{"negative time", -3, 2},
          Case{"zero time", 0, 1}, Case{"too many stars", 20, 4}, Case{"negative stars", 20, -1}}) {
        SCOPED_TRACE(c.what);
        log.clear();
        cw::KvStore::Current().SetLevelRecord(7, c.seconds, c.stars);
        cw::KvStore::Current().Flush();
        reopen();
        EXPECT_FALSE(ReadLevelRecord(7));
        EXPECT_EQ(log.count("Level record 7 is damaged; it counts as no record"), 1);
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(TotalStars(20), 0);
        const WinRecord win = KeepWin(7, 33, 2);
        EXPECT_TRUE(win.newBest);
        EXPECT_EQ(win.kept.bestSeconds, 33);
        EXPECT_EQ(win.kept.stars, 2);
        reopen();
        ASSERT_TRUE(ReadLevelRecord(7));
    }
}

class StarTimesFile : public ::testing::Test {
protected:
    void write(const std::string& text) {
        std::filesystem::create_directories(dir.file("levels"));
        std::ofstream(dir.file("levels/star-times.json")) << text;
    }
    TempDir dir;
    cw::Context session;
    cw::Context::Scope inSession{session};
    cw::LogCapture log;
};

TEST_F(StarTimesFile, EveryShippedLevelHasLimitsThatRise) {
    for (int level = 1; level <= 20; ++level) {
        const auto limits = LoadStarLimits(CW_DEFAULT_DATA_DIR, level);
        ASSERT_TRUE(limits) << "level " << level;
        EXPECT_LE(limits->three, limits->two);
        EXPECT_LE(limits->two, limits->one);
    }
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(StarTimesFile, AFileThatCannotServeGivesNoLimitsAndOneLineNamingWhere) {
    struct Case {
        const char* text;
        const char* said;  // part of the one log line
    };
    for (const Case c : {
             Case{"{", "star-times.json"},
             Case{R"({"levels": {}})", "/levels: expected a list"},
             Case{R"({"levels": [{"level": 2, "stars": [1, 2, 3]}]})", "no entry for level 3"},
             Case{R"({"levels": [{"level": 3, "stars": [10, 20]}]})",
                  "/levels/0/stars: expected three numbers"},
             Case{R"({"levels": [{"level": 3, "stars": [10, "20", 30]}]})",
                  "/levels/0/stars: expected three numbers"},
             Case{R"({"levels": [{"level": 3, "stars": [30, 20, 10]}]})",
                  "/levels/0/stars: expected positive seconds"},
         }) {
        SCOPED_TRACE(c.text);
        log.clear();
        write(c.text);
        EXPECT_FALSE(LoadStarLimits(dir.path(), 3));
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(c.said), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find("won without stars"), std::string::npos);
    }
}

}  // namespace
