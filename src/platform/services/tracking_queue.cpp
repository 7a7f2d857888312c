#include "platform/services/tracking_queue.h"

#include <sqlite3.h>

#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/core/log.h"

namespace cw {
namespace {

namespace fs = std::filesystem;

class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int index, const std::string& text) {
        sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
        return *this;
    }
    Statement& Bind(int index, std::int64_t value) {
        sqlite3_bind_int64(stmt_, index, value);
        return *this;
    }
    int Step() { return rc_ != SQLITE_OK ? rc_ : sqlite3_step(stmt_); }
    std::int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
    std::string Text(int column) const {
        const auto* text = sqlite3_column_text(stmt_, column);
        const int bytes = sqlite3_column_bytes(stmt_, column);
        return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(bytes))
                    : std::string();
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_OK;
};

bool Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// A file written before hits had ids of their own has no such column: add it, and give each hit
// whose id is missing or not 16 digits a new one, in one transaction so a crash leaves either the
// old file or the new one.
int AddHitIds(sqlite3* db) {
    bool hasHid = false;
    {
        Statement columns(db, "PRAGMA table_info(hits)");
        while (columns.Step() == SQLITE_ROW) hasHid |= columns.Text(1) == "hid";
    }
    if (hasHid) {
        Statement missing(
            db, "SELECT 1 FROM hits WHERE hid IS NULL OR length(CAST(hid AS BLOB)) <> 16 LIMIT 1");
        if (int rc = missing.Step(); rc != SQLITE_ROW) return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }
    if (!Exec(db, "BEGIN IMMEDIATE")) return sqlite3_errcode(db);
    const bool done =
        (hasHid || Exec(db, "ALTER TABLE hits ADD COLUMN hid TEXT NOT NULL DEFAULT ''")) &&
        Exec(db,
             "UPDATE hits SET hid = lower(hex(randomblob(8))) "
             "WHERE hid IS NULL OR length(CAST(hid AS BLOB)) <> 16") &&
        Exec(db, "COMMIT");
    if (done) return SQLITE_OK;
    const int rc = sqlite3_errcode(db);
    Exec(db, "ROLLBACK");
    return rc == SQLITE_OK ? SQLITE_ERROR : rc;
}

// A file from before hits kept their queue time gets the column, every old hit's time unknown.
int AddQueueTimes(sqlite3* db) {
    {
        Statement columns(db, "PRAGMA table_info(hits)");
        while (columns.Step() == SQLITE_ROW)
            if (columns.Text(1) == "queued_at") return SQLITE_OK;
    }
    return Exec(db, "ALTER TABLE hits ADD COLUMN queued_at INTEGER NOT NULL DEFAULT 0")
               ? SQLITE_OK
               : sqlite3_errcode(db);
}

// Schema and a check that the file really is a sound queue.
int Setup(sqlite3* db, bool onDisk) {
    if (onDisk) {
        Statement wal(db, "PRAGMA journal_mode=WAL");
        if (int rc = wal.Step(); rc != SQLITE_ROW) return rc;
        if (!Exec(db, "PRAGMA synchronous=NORMAL")) return sqlite3_errcode(db);
        sqlite3_busy_timeout(db, 500);
    }
    Statement table(db,
                    "CREATE TABLE IF NOT EXISTS hits (id INTEGER PRIMARY KEY AUTOINCREMENT, "
                    "query TEXT NOT NULL, hid TEXT NOT NULL DEFAULT '', "
                    "queued_at INTEGER NOT NULL DEFAULT 0)");
    if (int rc = table.Step(); rc != SQLITE_DONE) return rc;
    if (int rc = AddHitIds(db); rc != SQLITE_OK) return rc;
    if (int rc = AddQueueTimes(db); rc != SQLITE_OK) return rc;
    if (onDisk) {
        Statement check(db, "PRAGMA quick_check");
        if (check.Step() != SQLITE_ROW || check.Text(0) != "ok") return SQLITE_CORRUPT;
    }
    return SQLITE_OK;
}

}  // namespace

TrackingQueue::TrackingQueue(std::string path, std::size_t capacity)
    : capacity_(capacity < 1 ? 1 : capacity) {
    if (path.empty() || !OpenFile(path)) OpenMemory();
}

TrackingQueue::~TrackingQueue() { sqlite3_close_v2(db_); }

bool TrackingQueue::OpenFile(const std::string& path) {
    std::error_code ec;
    if (fs::path parent = fs::path(path).parent_path(); !parent.empty())
        fs::create_directories(parent, ec);
    for (int attempt = 0; attempt < 2; ++attempt) {
        sqlite3* db = nullptr;
        int rc =
            sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc == SQLITE_OK && sqlite3_db_readonly(db, "main") == 1) rc = SQLITE_READONLY;
        if (rc == SQLITE_OK) rc = Setup(db, true);
        if (rc == SQLITE_OK) {
            db_ = db;
            path_ = path;
            return true;
        }
        sqlite3_close_v2(db);
        const int primary = rc & 0xff;
        if (attempt == 0 && (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT)) {
            // Queued hits are worth less than a working queue: set the damaged file aside.
            const std::string aside = path + ".corrupt-" + std::to_string(std::time(nullptr));
            fs::rename(path, aside, ec);
            fs::remove(path + "-wal", ec);
            fs::remove(path + "-shm", ec);
            Log::Write("Tracking queue " + path + " was unreadable; moved aside to " + aside);
            continue;
        }
        Log::Write("Tracking queue " + path + " cannot be used (" + sqlite3_errstr(rc) +
                   "); hits are kept in memory for this run");
        return false;
    }
    return false;
}

void TrackingQueue::OpenMemory() {
    path_.clear();
    sqlite3_open(":memory:", &db_);
    Setup(db_, false);
}

bool TrackingQueue::Push(const std::string& query, std::int64_t queuedAt) {
    if (query.size() > kMaxHitBytes) {
        Log::Write("Tracking hit of " + std::to_string(query.size()) +
                   " bytes is too long to queue; dropped");
        return false;
    }
    // The drop and the insert commit together, so the bound holds across a crash.
    if (!Exec(db_, "BEGIN IMMEDIATE")) {
        Log::Write(std::string("Tracking queue could not store a hit: ") + sqlite3_errmsg(db_));
        return false;
    }
    bool dropped = false;
    if (size() >= capacity_) {
        Statement drop(db_,
                       "DELETE FROM hits WHERE id IN (SELECT id FROM hits ORDER BY id LIMIT ?1)");
        drop.Bind(1, static_cast<std::int64_t>(size() - capacity_ + 1));
        dropped = drop.Step() == SQLITE_DONE;
    }
    Statement insert(db_,
                     "INSERT INTO hits (query, hid, queued_at) "
                     "VALUES (?1, lower(hex(randomblob(8))), ?2)");
    insert.Bind(1, query).Bind(2, queuedAt);
    if (insert.Step() != SQLITE_DONE || !Exec(db_, "COMMIT")) {
        Log::Write(std::string("Tracking queue could not store a hit: ") + sqlite3_errmsg(db_));
        Exec(db_, "ROLLBACK");
        return false;
    }
    if (dropped)
        Log::Write("Tracking queue is full (" + std::to_string(capacity_) +
                   " hits); dropped the oldest");
    return true;
}

std::vector<TrackingQueue::Hit> TrackingQueue::Oldest(std::size_t count) const {
    std::vector<Hit> hits;
    Statement select(db_, "SELECT id, hid, query, queued_at FROM hits ORDER BY id LIMIT ?1");
    select.Bind(1, static_cast<std::int64_t>(count));
    while (select.Step() == SQLITE_ROW)
        hits.push_back({select.Int(0), select.Text(1), select.Text(2), select.Int(3)});
    return hits;
}

void TrackingQueue::RemoveThrough(std::int64_t lastId) {
    Statement remove(db_, "DELETE FROM hits WHERE id <= ?1");
    remove.Bind(1, lastId);
    if (remove.Step() != SQLITE_DONE)
        Log::Write(std::string("Tracking queue could not remove sent hits: ") +
                   sqlite3_errmsg(db_));
}

void TrackingQueue::Remove(const std::vector<std::int64_t>& ids) {
    if (ids.empty()) return;
    bool removed = Exec(db_, "BEGIN IMMEDIATE");
    for (std::size_t i = 0; removed && i < ids.size(); ++i) {
        Statement remove(db_, "DELETE FROM hits WHERE id = ?1");
        remove.Bind(1, ids[i]);
        removed = remove.Step() == SQLITE_DONE;
    }
    if (removed && Exec(db_, "COMMIT")) return;
    Log::Write(std::string("Tracking queue could not remove sent hits: ") + sqlite3_errmsg(db_));
    Exec(db_, "ROLLBACK");
}

std::size_t TrackingQueue::size() const {
    Statement count(db_, "SELECT COUNT(*) FROM hits");
    return count.Step() == SQLITE_ROW ? static_cast<std::size_t>(count.Int(0)) : 0;
}

}  // namespace cw
