#include "platform/services/kv_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/fsuid.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

#include "platform/core/context.h"
#include "platform/core/log.h"
#include "support/temp_dir.h"

namespace cw {
namespace {

namespace fs = std::filesystem;
using ::testing::StartsWith;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs `body` in a child process that dies without running any destructor, as a crash would.
void InCrashingChild(const std::function<void()>& body) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        body();
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
}

TEST(KvStore, EntriesSurviveReopeningAndMissingKeysGiveTheDefault) {
    TempDir dir;
    std::string path = dir.file("nested/deeper/progress.sqlite");
    {
        KvStore store(path);
        store.SetInt("level", 3);
        store.SetInt("levelUnlock", -7);
        store.SetInt("gone", 1);
        store.DeleteKey("gone");
        store.Flush();
    }
    KvStore store(path);
    EXPECT_EQ(store.GetInt("level", 1), 3);
    EXPECT_EQ(store.GetInt("levelUnlock", 1), -7);
    EXPECT_FALSE(store.HasKey("gone"));
    EXPECT_EQ(store.GetInt("gone", 42), 42);
    EXPECT_EQ(store.GetInt("never", -1), -1);
}

// Runs SQL on a store file behind the store's back, as an older build or a damaged disk would
// have left it.
void ExecOnFile(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// A store written before level records existed has no such table: it reads as no record,
// gains the table on opening, and keeps its progress entries.
TEST(KvStore, LevelRecordsTableIsAddedToAnOlderStore) {
    TempDir dir;
    std::string path = dir.file("progress.sqlite");
    ExecOnFile(path,
               "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
               "INSERT INTO kv VALUES ('levelUnlock', 6);");
    {
        KvStore store(path);
        EXPECT_EQ(store.GetInt("levelUnlock", 1), 6);
        EXPECT_FALSE(store.GetLevelRecord(3));
        store.SetLevelRecord(3, 41.5, 2);
        store.Flush();
    }
    KvStore store(path);
    auto row = store.GetLevelRecord(3);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->bestSeconds, 41.5);
    EXPECT_EQ(row->stars, 2);
    EXPECT_EQ(store.GetInt("levelUnlock", 1), 6);
    EXPECT_FALSE(store.GetLevelRecord(4));
}

// Columns hold what SQLite was given; anything that is not a number reads as absent, so the
// game can tell a damaged row from a real one.
TEST(KvStore, LevelRecordColumnsThatAreNotNumbersReadAsAbsent) {
    TempDir dir;
    std::string path = dir.file("progress.sqlite");
    { KvStore(path).Flush(); }
    ExecOnFile(path,
               "INSERT INTO level_records VALUES (1, 'fast', 3);"
               "INSERT INTO level_records VALUES (2, 12.25, NULL);"
               "INSERT INTO level_records VALUES (3, 20, 2.5);");
    KvStore store(path);
    auto text = store.GetLevelRecord(1);
    ASSERT_TRUE(text);
    EXPECT_FALSE(text->bestSeconds);
    EXPECT_EQ(text->stars, 3);
    auto null = store.GetLevelRecord(2);
    ASSERT_TRUE(null);
    EXPECT_EQ(null->bestSeconds, 12.25);
    EXPECT_FALSE(null->stars);
    auto fraction = store.GetLevelRecord(3);
    ASSERT_TRUE(fraction);
    EXPECT_EQ(fraction->bestSeconds, 20.0);
    EXPECT_FALSE(fraction->stars);
}

TEST(KvStore, KeysAreDataNotSql) {
    TempDir dir;
    const std::vector<std::string> keys = {
        "'; DROP TABLE kv; --", "a' OR '1'='1", "", "x\"y", "rätsel", std::string("nul\0in", 6)};
    KvStore store(dir.file("progress.sqlite"));
    for (std::size_t i = 0; i < keys.size(); ++i) store.SetInt(keys[i], static_cast<int>(i) + 10);
    store.Flush();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(store.GetInt(keys[i], -1), static_cast<int>(i) + 10) << "key #" << i;
    }
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("nul"));
}

TEST(KvStore, FlushedWritesSurviveACrash) {
    TempDir dir;
    std::string path = dir.file("progress.sqlite");
    InCrashingChild([&] {
        auto* store = new KvStore(path);  // never destroyed
        store->SetInt("level", 5);
        store->Flush();
    });
    EXPECT_EQ(KvStore(path).GetInt("level", 1), 5);
}

TEST(KvStore, ACrashBeforeFlushKeepsTheLastFlushWhole) {
    TempDir dir;
    std::string path = dir.file("progress.sqlite");
    {
        KvStore store(path);
        store.SetInt("level", 2);
        store.SetInt("levelUnlock", 2);
        store.Flush();
    }
    InCrashingChild([&] {
        auto* store = new KvStore(path);
        store->SetInt("level", 3);
        store->SetInt("levelUnlock", 3);
    });
    KvStore store(path);
    EXPECT_EQ(store.GetInt("level", 1), 2);
    EXPECT_EQ(store.GetInt("levelUnlock", 1), 2);
}

// The first column of the first row `sql` gives on the file, read past the store.
int QueryInt(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    int value = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : 0;
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return value;
}

// Root page and page size of the index that serves key lookups in the store at `path`.
std::pair<int, int> KeyIndexPage(const std::string& path) {
    return {QueryInt(path,
                     "SELECT rootpage FROM sqlite_master WHERE type = 'index' AND tbl_name = 'kv'"),
            QueryInt(path, "PRAGMA page_size")};
}

struct Damage {
    const char* name;
    std::function<void(const std::string& path)> apply;
};

class KvStoreDamagedFile : public ::testing::TestWithParam<Damage> {};

TEST_P(KvStoreDamagedFile, IsMovedAsideWithOneLineAndAFreshStoreIsUsed) {
    TempDir dir;
    std::string path = dir.file("progress.sqlite");
    GetParam().apply(path);
    std::string damaged = ReadFile(path);

    LogCapture log;
    {
        KvStore store(path);
        EXPECT_FALSE(store.inMemory());
        EXPECT_FALSE(store.HasKey("level"));
        store.SetInt("level", 4);
        store.Flush();
    }
    ASSERT_EQ(log.lines().size(), 1u);
    const std::string prefix = "Saved store " + path + " was unreadable; moved aside to ";
    ASSERT_THAT(log.lines()[0], StartsWith(prefix + path + ".corrupt-"));
    std::string aside = log.lines()[0].substr(prefix.size());
    EXPECT_EQ(ReadFile(aside), damaged);
    EXPECT_EQ(KvStore(path).GetInt("level", 1), 4);
}

INSTANTIATE_TEST_SUITE_P(
    Files, KvStoreDamagedFile,
    ::testing::Values(Damage{"NotADatabase",
                             [](const std::string& path) {
                                 WriteFile(path, std::string(4096, 'x') + "this is no database");
                             }},
                      Damage{"ScribbledPages",
                             [](const std::string& path) {
                                 {
                                     KvStore store(path);
                                     for (int i = 0; i < 2000; ++i)
                                         store.SetInt("key" + std::to_string(i), i);
                                 }
                                 // Keep the valid header page, wreck the tree pages after it.
                                 std::string bytes = ReadFile(path);
                                 ASSERT_GT(bytes.size(), 3 * 4096u);
                                 std::fill(bytes.begin() + 4096, bytes.end(), '\xA5');
                                 WriteFile(path, bytes);
                             }},
                      Damage{"Empty", [](const std::string& path) { WriteFile(path, ""); }},
                      Damage{"OneByte", [](const std::string& path) { WriteFile(path, "S"); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KvStore, IndexOutOfStepWithItsTableIsRebuiltAndKeepsTheProgress) {
    TempDir dir;
    std::string path = dir.file("progress.sqlite");
    {
        KvStore store(path);
        store.SetInt("level", 3);
    }
    // Rename the key inside the index only: every page stays well-formed, but a lookup of
    // "level" no longer finds its row.
    auto [root, size] = KeyIndexPage(path);
    ASSERT_GT(root, 1);
    std::string bytes = ReadFile(path);
    const size_t begin = static_cast<size_t>(root - 1) * size;
    ASSERT_LE(begin + size, bytes.size());
    const size_t at = bytes.find("level", begin);
    ASSERT_LT(at, begin + size);
    bytes[at] = 'b';
    WriteFile(path, bytes);

    LogCapture log;
    {
        KvStore store(path);
        EXPECT_EQ(store.GetInt("level", 1), 3);
        store.SetInt("level", 4);  // updates the one row instead of adding a second
    }
    EXPECT_EQ(log.lines(),
              std::vector<std::string>{"Saved store " + path +
                                       " had an index out of step with its entries; rebuilt it"});
    KvStore reopened(path);
    EXPECT_EQ(reopened.GetInt("level", 1), 4);
    EXPECT_EQ(QueryInt(path.c_str(), "SELECT count(*) FROM kv NOT INDEXED"), 1);
}

TEST(KvStore, UnusablePlaceFallsBackToMemoryWithOneLine) {
    TempDir dir;
    WriteFile(dir.file("file"), "a plain file where a directory should be");
    std::string path = dir.file("file/progress.sqlite");

    LogCapture log;
    KvStore store(path);
    EXPECT_TRUE(store.inMemory());
    store.SetInt("level", 6);
    store.Flush();
    EXPECT_EQ(store.GetInt("level", 1), 6);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_THAT(log.lines()[0], StartsWith("Saved store " + path + " cannot be written"));
}

TEST(KvStore, ReadOnlyFileSaysPlainlyThatProgressWillNotBeKept) {
    TempDir dir;
    const std::string path = dir.file("progress.sqlite");
    {
        KvStore store(path);
        store.SetInt("level", 3);
    }
    const auto readable = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    const auto enterable = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    fs::permissions(dir.path(), readable | enterable | fs::perms::owner_write);
    fs::permissions(path, readable);

    bool inMemory = false;
    int level = 0;
    std::vector<std::string> lines;
    // Root may write any file: the store is opened from a thread of its own that touches files
    // as an unprivileged user (the file-system identity is per thread).
    std::thread([&] {
        setfsuid(65534);
        LogCapture log;
        KvStore store(path);
        inMemory = store.inMemory();
        store.SetInt("level", 5);
        level = store.GetInt("level", 1);
        lines = log.lines();
    }).join();
    EXPECT_TRUE(inMemory);
    EXPECT_EQ(level, 5);  // this run still plays on with what it was given
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0],
              "Saved store " + path + " is read-only; progress will not be kept after this run");
}

TEST(KvStore, CurrentIsInMemoryUntilOpenedAndCloseFlushes) {
    TempDir dir;
    std::string path = dir.file("progress.sqlite");
    Context session;
    Context::Scope inSession(session);
    EXPECT_TRUE(KvStore::Current().inMemory());

    KvStore::Open(path);
    EXPECT_EQ(KvStore::Current().path(), path);
    KvStore::Current().SetInt("PolicyAgreed", 1);  // no flush of its own
    KvStore::Close();

    EXPECT_EQ(KvStore(path).GetInt("PolicyAgreed", 0), 1);
    EXPECT_TRUE(KvStore::Current().inMemory());
}

}  // namespace
}  // namespace cw
