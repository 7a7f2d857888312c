// libFuzzer target for the tracking queue's store: the input is read as a script of pushes,
// reads, removals and reopenings against a queue on an in-memory SQLite database (":memory:"
// goes through the same opening, set-up and checks as a file), so a run costs no file system
// work. The queue must never crash, hold more than its capacity, return hits out of order, or
// return a hit without its 16-digit id.
// Damaged queue files are the unit tests' part.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include <sqlite3.h>

#include "platform/core/context.h"
#include "platform/services/tracking_queue.h"

namespace {

constexpr std::size_t kCapacity = 8;
constexpr const char* kStore = ":memory:";

void Check(const cw::TrackingQueue& queue) {
    if (queue.size() > kCapacity) std::abort();
    std::int64_t last = 0;
    for (const auto& hit : queue.Oldest(kCapacity + 1)) {
        if (hit.id <= last || hit.hid.size() != 16) std::abort();
        last = hit.id;
    }
}

}  // namespace

// SQLite is not instrumented, so the sanitizer cannot check its own use of its memory; routing
// its many small allocations past the sanitizer's allocator (and libFuzzer's malloc hooks), as
// below, takes most of the cost of a run away and leaves the queue's own code checked.
extern "C" void* __libc_malloc(std::size_t);
extern "C" void* __libc_realloc(void*, std::size_t);
extern "C" void __libc_free(void*);

namespace {

// Each block carries its size in front, for xSize.
constexpr std::size_t kHeader = 16;

void* SqliteMalloc(int n) {
    auto* p = static_cast<unsigned char*>(__libc_malloc(static_cast<std::size_t>(n) + kHeader));
    if (!p) return nullptr;
    *reinterpret_cast<std::size_t*>(p) = static_cast<std::size_t>(n);
    return p + kHeader;
}
void SqliteFree(void* p) {
    if (p) __libc_free(static_cast<unsigned char*>(p) - kHeader);
}
void* SqliteRealloc(void* p, int n) {
    if (!p) return SqliteMalloc(n);
    auto* q = static_cast<unsigned char*>(__libc_realloc(static_cast<unsigned char*>(p) - kHeader,
                                                         static_cast<std::size_t>(n) + kHeader));
    if (!q) return nullptr;
    *reinterpret_cast<std::size_t*>(q) = static_cast<std::size_t>(n);
    return q + kHeader;
}
int SqliteSize(void* p) {
    return static_cast<int>(
        *reinterpret_cast<std::size_t*>(static_cast<unsigned char*>(p) - kHeader));
}
int SqliteRoundup(int n) { return (n + 7) & ~7; }
int SqliteInit(void*) { return SQLITE_OK; }
void SqliteShutdown(void*) {}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static const sqlite3_mem_methods methods = {SqliteMalloc,   SqliteFree,    SqliteRealloc,
                                                SqliteSize,     SqliteRoundup, SqliteInit,
                                                SqliteShutdown, nullptr};
    sqlite3_config(SQLITE_CONFIG_MALLOC, &methods);
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    cw::Context context;
    cw::Context::Scope scope(context);
    auto queue = std::make_unique<cw::TrackingQueue>(kStore, kCapacity);
    Check(*queue);

    for (std::size_t i = 0; i < size;) {
        const std::uint8_t op = data[i++];
        switch (op % 4) {
            case 0: {  // push the next few bytes as a hit
                const std::size_t n = i < size ? data[i++] % 64 : 0;
                const std::size_t take = std::min(n, size - i);
                queue->Push(std::string(reinterpret_cast<const char*>(data + i), take));
                i += take;
                break;
            }
            case 1: {  // a read changes nothing: check only what it returned
                std::int64_t last = 0;
                for (const auto& hit : queue->Oldest(op / 4)) {
                    if (hit.id <= last || hit.hid.size() != 16) std::abort();
                    last = hit.id;
                }
                continue;
            }
            case 2: {
                const auto hits = queue->Oldest(1 + op / 64);
                if (hits.empty()) break;
                if (op & 32)
                    queue->Remove({hits.front().id, hits.back().id});
                else
                    queue->RemoveThrough(hits.back().id);
                break;
            }
            case 3:  // a fresh store must come up sound
                queue = std::make_unique<cw::TrackingQueue>(kStore, kCapacity);
                break;
        }
        Check(*queue);
    }
    return 0;
}
