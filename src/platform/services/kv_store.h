#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

struct sqlite3;

namespace cw {

// Integer entries under string keys, and the player's settings beside them, kept in an SQLite
// file.
//
// Writes go into one open transaction and become durable together at Flush(), so a save that
// writes several keys and then flushes is never torn by a crash. The destructor flushes too.
// A store that cannot use its file (corrupt, unwritable) keeps working in memory; failures end
// in one log line and never reach the caller.
class KvStore {
public:
    // Opens or creates the file at `path`, creating parent directories. An empty path gives a
    // store that lives in memory only.
    explicit KvStore(std::string path = {});
    ~KvStore();
    KvStore(const KvStore&) = delete;
    KvStore& operator=(const KvStore&) = delete;

    int GetInt(const std::string& key, int defaultValue) const;
    void SetInt(const std::string& key, int value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);

    // The player's settings, as text in a table of their own, so they never mix with the
    // progress entries above. Written into the same transaction; Flush() makes them durable.
    std::optional<std::string> GetSetting(const std::string& key) const;
    void SetSetting(const std::string& key, const std::string& value);

    // A level's best result, in a table of its own beside the progress entries. Each column is
    // read as stored: a value that is not a number (or is absent) reads as nullopt, so the
    // caller decides what a damaged row means. No row, or no readable table: nullopt.
    struct LevelRecordRow {
        std::optional<double> bestSeconds;
        std::optional<std::int64_t> stars;
    };
    std::optional<LevelRecordRow> GetLevelRecord(int level) const;
    // Written into the same transaction as every other write; Flush() makes it durable.
    void SetLevelRecord(int level, double bestSeconds, int stars);
    // The row as read, absent columns included (a copy of a store keeps its damage).
    void SetLevelRecordRow(int level, const LevelRecordRow& row);

    // The recording of a level's best run, as text in a table of its own. nullopt for none, or
    // for a row that holds something other than text (the caller says it is damaged).
    std::optional<std::string> GetBestRun(int level) const;
    // GetBestRun(level) would give a recording, without reading it.
    bool HasBestRun(int level) const;
    // Written into the same transaction as every other write; Flush() makes it durable.
    void SetBestRun(int level, const std::string& recording);

    // Everything the progress, settings and level-record tables hold, so a run can start again
    // from a copy of the store it had.
    std::map<std::string, int> AllInts() const;
    std::map<std::string, std::string> AllSettings() const;
    std::map<int, LevelRecordRow> AllLevelRecords() const;

    // Commits every write since the last flush; when it returns the data survives a crash or
    // power loss.
    void Flush();

    // The file in use; empty when the store lives in memory.
    const std::string& path() const { return path_; }
    bool inMemory() const { return path_.empty(); }

    // The caller's context's store. Until Open() is called (or after Close()) it is an
    // in-memory store. Open() flushes and replaces the previous one, so callers fetch Current()
    // for each use instead of keeping the reference.
    static KvStore& Current();
    static void Open(std::string path);
    static void Close();

private:
    bool OpenFile(const std::string& path);
    void OpenMemory();
    void BeginIfNeeded();
    void MoveAsideAndReopen(const std::string& path);

    std::string path_;
    sqlite3* db_ = nullptr;
    bool inTransaction_ = false;
};

}  // namespace cw
