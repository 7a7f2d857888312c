#include "platform/services/tracking_queue.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <string>

#include "platform/core/context.h"
#include "platform/core/log.h"
#include "support/temp_dir.h"

namespace cw {
namespace {

std::vector<std::string> Queries(const TrackingQueue& queue) {
    std::vector<std::string> out;
    for (const auto& hit : queue.Oldest(100)) out.push_back(hit.query);
    return out;
}

TEST(TrackingQueue, KeepsHitsInOrderAcrossReopeningAndRemovesOnlyThoseSent) {
    TempDir dir;
    const std::string path = dir.file("queue.sqlite");
    {
        TrackingQueue queue(path);
        queue.Push("a=1");
        queue.Push("a=2");
        queue.Push("a=3");
    }  // as after a crash or a quit: nothing but the file is left
    TrackingQueue queue(path);
    EXPECT_EQ(Queries(queue), (std::vector<std::string>{"a=1", "a=2", "a=3"}));
    const auto firstTwo = queue.Oldest(2);
    ASSERT_EQ(firstTwo.size(), 2u);
    queue.Push("a=4");  // arrives while the first two are on their way
    queue.RemoveThrough(firstTwo.back().id);
    EXPECT_EQ(Queries(queue), (std::vector<std::string>{"a=3", "a=4"}));
}

// Ids go with the hits: the same after reopening, so a resend after a crash carries them again.
TEST(TrackingQueue, EachHitKeepsItsOwnIdAcrossReopeningAndRemovalByIdSparesTheRest) {
    TempDir dir;
    const std::string path = dir.file("queue.sqlite");
    std::vector<TrackingQueue::Hit> before;
    {
        TrackingQueue queue(path);
        for (int i = 1; i <= 4; ++i) queue.Push("n=" + std::to_string(i));
        before = queue.Oldest(10);
    }
    TrackingQueue queue(path);
    const auto after = queue.Oldest(10);
    ASSERT_EQ(after.size(), 4u);
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].hid, before[i].hid);
        EXPECT_EQ(after[i].hid.size(), 16u);
        EXPECT_EQ(after[i].hid.find_first_not_of("0123456789abcdef"), std::string::npos);
        for (std::size_t j = 0; j < i; ++j) EXPECT_NE(after[i].hid, after[j].hid);
    }
    queue.Remove({after[0].id, after[2].id});
    EXPECT_EQ(Queries(queue), (std::vector<std::string>{"n=2", "n=4"}));
}

// A file written before hits had ids: the same table, without the column.
std::string OldQueueFile(const TempDir& dir) {
    const std::string path = dir.file("old.sqlite");
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL;"
                 "CREATE TABLE hits (id INTEGER PRIMARY KEY AUTOINCREMENT, query TEXT NOT NULL);"
                 "INSERT INTO hits (query) VALUES ('old=1'), ('old=2');",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return path;
}

TEST(TrackingQueue, AFileFromBeforeHitIdsGivesEachOldHitAnIdThatStays) {
    TempDir dir;
    const std::string path = OldQueueFile(dir);
    std::vector<TrackingQueue::Hit> first;
    {
        TrackingQueue queue(path);
        ASSERT_EQ(queue.path(), path);  // brought up to date, not set aside
        EXPECT_TRUE(queue.Push("new=3"));
        first = queue.Oldest(10);
    }
    TrackingQueue queue(path);
    const auto again = queue.Oldest(10);
    ASSERT_EQ(again.size(), 3u);
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(Queries(queue), (std::vector<std::string>{"old=1", "old=2", "new=3"}));
    for (std::size_t i = 0; i < again.size(); ++i) {
        EXPECT_EQ(again[i].hid.size(), 16u);
        EXPECT_EQ(again[i].hid, first[i].hid);
    }
    EXPECT_NE(again[0].hid, again[1].hid);
}

TEST(TrackingQueue, AFullQueueDropsTheOldestWithOneLogLineEach) {
    Context context;
    Context::Scope scope(context);
    LogCapture log;
    TempDir dir;
    TrackingQueue queue(dir.file("queue.sqlite"), 3);
    for (int i = 1; i <= 5; ++i) queue.Push("n=" + std::to_string(i));
    EXPECT_EQ(Queries(queue), (std::vector<std::string>{"n=3", "n=4", "n=5"}));
    EXPECT_EQ(log.count("Tracking queue is full (3 hits); dropped the oldest"), 2);
}

TEST(TrackingQueue, RefusesAnOverlongHitAndKeepsTheRest) {
    TrackingQueue queue;
    EXPECT_TRUE(queue.Push("ok=1"));
    EXPECT_FALSE(queue.Push(std::string(TrackingQueue::kMaxHitBytes + 1, 'x')));
    EXPECT_EQ(Queries(queue), (std::vector<std::string>{"ok=1"}));
}

// A damaged file never stops tracking: it is set aside and a fresh queue takes its place.
TEST(TrackingQueue, ADamagedFileIsSetAsideAndAFreshQueueWorks) {
    Context context;
    Context::Scope scope(context);
    LogCapture log;
    TempDir dir;
    const std::string path =
        dir.write("queue.sqlite", std::string(4096, 'j') + " not a database at all\n");
    TrackingQueue queue(path);
    EXPECT_EQ(queue.path(), path);
    EXPECT_TRUE(queue.Push("after=1"));
    EXPECT_EQ(Queries(queue), (std::vector<std::string>{"after=1"}));
    bool setAside = false;
    for (const auto& line : log.lines()) setAside |= line.find("moved aside") != std::string::npos;
    EXPECT_TRUE(setAside);
}

TEST(TrackingQueue, AnUnwritableFolderKeepsTheQueueInMemory) {
    Context context;
    Context::Scope scope(context);
    LogCapture log;
    TempDir dir;
    // A file where the queue's folder should be: nothing can be created below it.
    const std::string blocker = dir.write("blocker", "x");
    TrackingQueue queue(blocker + "/queue.sqlite");
    EXPECT_TRUE(queue.path().empty());
    EXPECT_TRUE(queue.Push("kept=1"));
    EXPECT_EQ(queue.size(), 1u);
}

}  // namespace
}  // namespace cw
