#include "platform/services/kv_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "platform/core/context.h"
#include "platform/core/log.h"
#include "platform/services/file_persistence.h"

namespace cw {
namespace {

namespace fs = std::filesystem;

// One prepared statement, finalized on scope exit.
class Statement {
public:
    Statement(sqlite3* db, const char* sql)
        : prepared_(sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr)) {}
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int index, const std::string& text) {
        sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
        return *this;
    }
    Statement& Bind(int index, int value) {
        sqlite3_bind_int(stmt_, index, value);
        return *this;
    }
    Statement& Bind(int index, double value) {
        sqlite3_bind_double(stmt_, index, value);
        return *this;
    }
    Statement& BindNull(int index) {
        sqlite3_bind_null(stmt_, index);
        return *this;
    }
    Statement& Bind(int index, std::int64_t value) {
        sqlite3_bind_int64(stmt_, index, value);
        return *this;
    }
    // SQLITE_ROW, SQLITE_DONE or an error code, also the one of a failed prepare (which is
    // where an unreadable file first shows).
    int Step() {
        if (prepared_ != SQLITE_OK) return prepared_;
        return stmt_ ? sqlite3_step(stmt_) : SQLITE_MISUSE;
    }
    int Int(int column) const { return sqlite3_column_int(stmt_, column); }
    // The column's value when SQLite holds it as a number, else nullopt (text, blob, NULL).
    std::optional<double> Real(int column) const {
        const int type = sqlite3_column_type(stmt_, column);
        if (type != SQLITE_INTEGER && type != SQLITE_FLOAT) return std::nullopt;
        return sqlite3_column_double(stmt_, column);
    }
    std::optional<std::int64_t> Integer(int column) const {
        if (sqlite3_column_type(stmt_, column) != SQLITE_INTEGER) return std::nullopt;
        return sqlite3_column_int64(stmt_, column);
    }
    std::string Text(int column) const {
        const auto* text = sqlite3_column_text(stmt_, column);
        return text ? reinterpret_cast<const char*>(text) : "";
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int prepared_;
};

// Bytes of the header at the start of every SQLite database file.
constexpr std::uintmax_t kHeaderSize = 100;

bool IsCorruption(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

void WriteFailed(const std::string& path, sqlite3* db) {
    Log::Write("Saved store " + (path.empty() ? std::string("(memory)") : path) +
               " could not be written: " + sqlite3_errmsg(db));
}

// A name next to `path` that is not taken yet: <path>.corrupt-<unix time>[-n].
std::string AsideName(const std::string& path) {
    std::string base = path + ".corrupt-" + std::to_string(std::time(nullptr));
    std::string name = base;
    std::error_code ec;
    for (int n = 1; fs::exists(name, ec); ++n) name = base + "-" + std::to_string(n);
    return name;
}

// What integrity_check finds wrong with the file (empty when it is sound), or the error code
// that stopped it.
int IntegrityProblems(sqlite3* db, std::vector<std::string>& problems) {
    problems.clear();
    Statement check(db, "PRAGMA integrity_check");
    int rc;
    while ((rc = check.Step()) == SQLITE_ROW)
        if (check.Text(0) != "ok") problems.push_back(check.Text(0));
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// True when every problem is an index that disagrees with a sound table, so the table still
// holds every entry and the index can be rebuilt from it.
bool OnlyIndexesOutOfStep(const std::vector<std::string>& problems) {
    return std::all_of(problems.begin(), problems.end(), [](const std::string& p) {
        return (p.starts_with("row ") && p.find(" missing from index ") != std::string::npos) ||
               p.starts_with("wrong # of entries in index ");
    });
}

// Runs the statements every store needs; returns the first failing code or SQLITE_OK.
int Setup(sqlite3* db, const std::string& path) {
    const bool onDisk = !path.empty();
    if (onDisk) {
        // WAL with FULL sync: every commit is on disk before it returns, and a crash
        // mid-commit leaves the previous commit intact.
        Statement wal(db, "PRAGMA journal_mode=WAL");
        if (int rc = wal.Step(); rc != SQLITE_ROW) return rc;
        Statement sync(db, "PRAGMA synchronous=FULL");
        if (int rc = sync.Step(); rc != SQLITE_DONE && rc != SQLITE_ROW) return rc;
        sqlite3_busy_timeout(db, 2000);
    }
    Statement table(db,
                    "CREATE TABLE IF NOT EXISTS kv ("
                    "key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)");
    if (int rc = table.Step(); rc != SQLITE_DONE) return rc;
    Statement settings(db,
                       "CREATE TABLE IF NOT EXISTS settings ("
                       "key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)");
    if (int rc = settings.Step(); rc != SQLITE_DONE) return rc;
    // No NOT NULL or CHECK here: a row damaged outside the game still reads, and the reader
    // treats it as no record instead of the whole store failing.
    Statement records(db,
                      "CREATE TABLE IF NOT EXISTS level_records ("
                      "level INTEGER PRIMARY KEY, best_seconds REAL, stars INTEGER)");
    if (int rc = records.Step(); rc != SQLITE_DONE) return rc;
    // Loosely typed for the same reason: a damaged recording reads as none.
    Statement bestRuns(
        db, "CREATE TABLE IF NOT EXISTS best_runs (level INTEGER PRIMARY KEY, recording)");
    if (int rc = bestRuns.Step(); rc != SQLITE_DONE) return rc;
    if (onDisk) {
        // Not quick_check: it passes an index that no longer matches its table, and such an
        // index makes a stored key read as missing and then be written a second time.
        std::vector<std::string> problems;
        if (int rc = IntegrityProblems(db, problems); rc != SQLITE_OK) return rc;
        if (problems.empty()) return SQLITE_OK;
        if (!OnlyIndexesOutOfStep(problems)) return SQLITE_CORRUPT;
        // Every entry is still in its table: rebuild the indexes instead of starting afresh.
        Statement reindex(db, "REINDEX");
        if (reindex.Step() != SQLITE_DONE) return SQLITE_CORRUPT;
        if (IntegrityProblems(db, problems) != SQLITE_OK || !problems.empty())
            return SQLITE_CORRUPT;
        Log::Write("Saved store " + path +
                   " had an index out of step with its entries; rebuilt it");
    }
    return SQLITE_OK;
}

}  // namespace

KvStore::KvStore(std::string path) {
    if (path.empty()) {
        OpenMemory();
        return;
    }
    if (OpenFile(path)) return;
    if (db_) MoveAsideAndReopen(path);
    if (!db_) OpenMemory();
}

void KvStore::MoveAsideAndReopen(const std::string& path) {
    // OpenFile left the connection open only for a corrupt file.
    sqlite3_close_v2(db_);
    db_ = nullptr;
    std::string aside = AsideName(path);
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) {
        Log::Write("Saved store " + path + " was unreadable and cannot be moved aside (" +
                   ec.message() + "); progress is kept in memory for this run");
        return;
    }
    // The journal files belong to the unreadable copy, not to the fresh store.
    std::error_code ignored;
    if (fs::exists(path + "-wal", ignored)) fs::rename(path + "-wal", aside + "-wal", ignored);
    fs::remove(path + "-shm", ignored);
    Log::Write("Saved store " + path + " was unreadable; moved aside to " + aside);
    if (OpenFile(path)) return;
    if (db_) {
        // Unreadable again right after being created: give up on the file for this run.
        sqlite3_close_v2(db_);
        db_ = nullptr;
        Log::Write("Saved store " + path +
                   " cannot be written; progress is kept in memory for this run");
    }
}

KvStore::~KvStore() {
    Flush();
    sqlite3_close_v2(db_);
}

bool KvStore::OpenFile(const std::string& path) {
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);

    // SQLite takes a file of 0 or 1 byte for a new, empty database and writes over it. A file
    // shorter than a database header holds no store, so it is set aside like any damaged one.
    const bool tooShort = fs::is_regular_file(path, ec) && fs::file_size(path, ec) < kHeaderSize;

    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // A read-only file or directory opens without error but cannot take a single write.
    if (rc == SQLITE_OK && sqlite3_db_readonly(db, "main") == 1) rc = SQLITE_READONLY;
    if (rc == SQLITE_OK && tooShort) rc = SQLITE_NOTADB;
    if (rc == SQLITE_OK) rc = Setup(db, path);
    if (rc == SQLITE_OK) {
        db_ = db;
        path_ = path;
        return true;
    }
    if (IsCorruption(rc)) {
        db_ = db;  // the caller moves the file aside
        return false;
    }
    // A read-only file leaves the connection without an error of its own to quote.
    const std::string why = rc == SQLITE_READONLY
                                ? " is read-only"
                                : std::string(" cannot be written (") +
                                      (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)) + ")";
    Log::Write("Saved store " + path + why + "; progress will not be kept after this run");
    sqlite3_close_v2(db);
    db_ = nullptr;
    return false;
}

void KvStore::OpenMemory() {
    path_.clear();
    sqlite3_open(":memory:", &db_);
    Setup(db_, std::string());
}

void KvStore::BeginIfNeeded() {
    if (inTransaction_) return;
    Statement begin(db_, "BEGIN");
    if (begin.Step() == SQLITE_DONE) {
        inTransaction_ = true;
    } else {
        WriteFailed(path_, db_);
    }
}

int KvStore::GetInt(const std::string& key, int defaultValue) const {
    Statement get(db_, "SELECT value FROM kv WHERE key = ?1");
    get.Bind(1, key);
    return get.Step() == SQLITE_ROW ? get.Int(0) : defaultValue;
}

bool KvStore::HasKey(const std::string& key) const {
    Statement get(db_, "SELECT 1 FROM kv WHERE key = ?1");
    get.Bind(1, key);
    return get.Step() == SQLITE_ROW;
}

void KvStore::SetInt(const std::string& key, int value) {
    BeginIfNeeded();
    Statement set(db_,
                  "INSERT INTO kv (key, value) VALUES (?1, ?2) "
                  "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    set.Bind(1, key).Bind(2, value);
    if (set.Step() != SQLITE_DONE) WriteFailed(path_, db_);
}

void KvStore::DeleteKey(const std::string& key) {
    BeginIfNeeded();
    Statement del(db_, "DELETE FROM kv WHERE key = ?1");
    del.Bind(1, key);
    if (del.Step() != SQLITE_DONE) WriteFailed(path_, db_);
}

std::optional<std::string> KvStore::GetSetting(const std::string& key) const {
    Statement get(db_, "SELECT value FROM settings WHERE key = ?1");
    get.Bind(1, key);
    if (get.Step() != SQLITE_ROW) return std::nullopt;
    return get.Text(0);
}

void KvStore::SetSetting(const std::string& key, const std::string& value) {
    BeginIfNeeded();
    Statement set(db_,
                  "INSERT INTO settings (key, value) VALUES (?1, ?2) "
                  "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    set.Bind(1, key).Bind(2, value);
    if (set.Step() != SQLITE_DONE) WriteFailed(path_, db_);
}

std::optional<KvStore::LevelRecordRow> KvStore::GetLevelRecord(int level) const {
    Statement get(db_, "SELECT best_seconds, stars FROM level_records WHERE level = ?1");
    get.Bind(1, level);
    if (get.Step() != SQLITE_ROW) return std::nullopt;
    return LevelRecordRow{get.Real(0), get.Integer(1)};
}

void KvStore::SetLevelRecord(int level, double bestSeconds, int stars) {
    BeginIfNeeded();
    Statement set(db_,
                  "INSERT INTO level_records (level, best_seconds, stars) VALUES (?1, ?2, ?3) "
                  "ON CONFLICT(level) DO UPDATE SET best_seconds = excluded.best_seconds, "
                  "stars = excluded.stars");
    set.Bind(1, level).Bind(2, bestSeconds).Bind(3, stars);
    if (set.Step() != SQLITE_DONE) WriteFailed(path_, db_);
}

void KvStore::SetLevelRecordRow(int level, const LevelRecordRow& row) {
    BeginIfNeeded();
    Statement set(db_,
                  "INSERT INTO level_records (level, best_seconds, stars) VALUES (?1, ?2, ?3) "
                  "ON CONFLICT(level) DO UPDATE SET best_seconds = excluded.best_seconds, "
                  "stars = excluded.stars");
    set.Bind(1, level);
    if (row.bestSeconds) {
        set.Bind(2, *row.bestSeconds);
    } else {
        set.BindNull(2);
    }
    if (row.stars) {
        set.Bind(3, *row.stars);
    } else {
        set.BindNull(3);
    }
    if (set.Step() != SQLITE_DONE) WriteFailed(path_, db_);
}

std::optional<std::string> KvStore::GetBestRun(int level) const {
    Statement get(db_, "SELECT recording, typeof(recording) FROM best_runs WHERE level = ?1");
    get.Bind(1, level);
    if (get.Step() != SQLITE_ROW || get.Text(1) != "text") return std::nullopt;
    return get.Text(0);
}

bool KvStore::HasBestRun(int level) const {
    Statement get(db_, "SELECT 1 FROM best_runs WHERE level = ?1 AND typeof(recording) = 'text'");
    get.Bind(1, level);
    return get.Step() == SQLITE_ROW;
}

void KvStore::SetBestRun(int level, const std::string& recording) {
    BeginIfNeeded();
    Statement set(db_,
                  "INSERT INTO best_runs (level, recording) VALUES (?1, ?2) "
                  "ON CONFLICT(level) DO UPDATE SET recording = excluded.recording");
    set.Bind(1, level).Bind(2, recording);
    if (set.Step() != SQLITE_DONE) WriteFailed(path_, db_);
}

std::map<std::string, int> KvStore::AllInts() const {
    std::map<std::string, int> all;
    Statement get(db_, "SELECT key, value FROM kv");
    while (get.Step() == SQLITE_ROW) all[get.Text(0)] = get.Int(1);
    return all;
}

std::map<std::string, std::string> KvStore::AllSettings() const {
    std::map<std::string, std::string> all;
    Statement get(db_, "SELECT key, value FROM settings");
    while (get.Step() == SQLITE_ROW) all[get.Text(0)] = get.Text(1);
    return all;
}

std::map<int, KvStore::LevelRecordRow> KvStore::AllLevelRecords() const {
    std::map<int, LevelRecordRow> all;
    Statement get(db_, "SELECT level, best_seconds, stars FROM level_records");
    while (get.Step() == SQLITE_ROW) all[get.Int(0)] = LevelRecordRow{get.Real(1), get.Integer(2)};
    return all;
}

void KvStore::Flush() {
    if (!inTransaction_) return;
    Statement commit(db_, "COMMIT");
    const bool committed = commit.Step() == SQLITE_DONE;
    if (!committed) WriteFailed(path_, db_);
    // A busy commit keeps the transaction open for the next flush; others roll it back.
    inTransaction_ = sqlite3_get_autocommit(db_) == 0;
    if (committed && !inMemory()) PersistWrittenFiles();
}

KvStore& KvStore::Current() { return Context::Current().Get<KvStore>(); }

// The old store flushes and closes before the same file may be opened again.
void KvStore::Open(std::string path) { Context::Current().Emplace<KvStore>(std::move(path)); }

void KvStore::Close() { Context::Current().Reset<KvStore>(); }

}  // namespace cw
