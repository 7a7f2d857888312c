#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct sqlite3;

namespace cw {

// Tracking hits waiting to be sent, kept in an SQLite file of their own beside the saved
// progress, so a hit survives being offline, a crash and a restart until the collector has
// taken it. Each Push is committed at once (WAL, normal sync: a crash of the app loses nothing,
// and no commit waits for the disk). The queue holds at most `capacity` hits; a push into a full
// queue drops the oldest hit with one log line. A file that cannot be used (corrupt,
// unwritable) is set aside or skipped and the queue lives in memory for the run. A file from
// before hits had a `hid` is brought up to date when opened: each old hit gets one then, and a
// file from before hits kept their queue time marks its hits' times as unknown.
class TrackingQueue {
public:
    struct Hit {
        std::int64_t id;    // increasing in push order
        std::string hid;    // 16 random hex digits fixed when queued: the same on every resend,
                            // so a collector can tell a repeat from a new hit
        std::string query;  // the hit as a URL query string, without the '?'
        std::int64_t queuedAt = 0;  // when it was queued, Unix seconds; 0 when not known
    };

    static constexpr std::size_t kDefaultCapacity = 1000;
    // Longest hit kept; a longer one is refused with a log line instead of being stored.
    static constexpr std::size_t kMaxHitBytes = 8192;

    // An empty path keeps the queue in memory only.
    explicit TrackingQueue(std::string path = {}, std::size_t capacity = kDefaultCapacity);
    ~TrackingQueue();
    TrackingQueue(const TrackingQueue&) = delete;
    TrackingQueue& operator=(const TrackingQueue&) = delete;

    // Returns false when the hit was not stored (too long, or the store failed). `queuedAt` is
    // the wall-clock time of the push in Unix seconds, 0 when not known.
    bool Push(const std::string& query, std::int64_t queuedAt = 0);
    // The oldest `count` hits, oldest first.
    std::vector<Hit> Oldest(std::size_t count) const;
    // Removes every hit whose id is at most `lastId` (what one successful send carried).
    void RemoveThrough(std::int64_t lastId);
    // Removes the hits with these ids, all or none.
    void Remove(const std::vector<std::int64_t>& ids);
    std::size_t size() const;

    const std::string& path() const { return path_; }

private:
    bool OpenFile(const std::string& path);
    void OpenMemory();

    std::string path_;
    std::size_t capacity_;
    sqlite3* db_ = nullptr;
};

}  // namespace cw
