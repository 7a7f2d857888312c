// libFuzzer target for the tracking queue's store: the input is first written as the queue's
// file (so damaged files are tried), then read as a script of pushes, reads, removals and
// reopenings. The queue must never crash, hold more than its capacity, return hits out of
// order, or return a hit without its 16-digit id.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/core/context.h"
#include "platform/services/tracking_queue.h"

namespace {

constexpr std::size_t kCapacity = 8;

std::string Folder() {
    static const std::string folder = [] {
        // Memory-backed when there is one: every run writes a database file.
        std::error_code ec;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::string pattern = (base / "cw-fuzz-queue-XXXXXX").string();
        return std::string(mkdtemp(pattern.data()));
    }();
    return folder;
}

void Check(const cw::TrackingQueue& queue) {
    if (queue.size() > kCapacity) std::abort();
    std::int64_t last = 0;
    for (const auto& hit : queue.Oldest(kCapacity + 1)) {
        if (hit.id <= last || hit.hid.size() != 16) std::abort();
        last = hit.id;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    cw::Context context;
    cw::Context::Scope scope(context);
    const std::string path = Folder() + "/queue.sqlite";
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix, ec);
    for (const auto& entry : std::filesystem::directory_iterator(Folder(), ec))
        std::filesystem::remove(entry.path(), ec);

    const std::size_t fileBytes = size / 2;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(fileBytes));
    auto queue = std::make_unique<cw::TrackingQueue>(path, kCapacity);
    Check(*queue);

    for (std::size_t i = fileBytes; i < size;) {
        const std::uint8_t op = data[i++];
        switch (op % 4) {
            case 0: {  // push the next few bytes as a hit
                const std::size_t n = i < size ? data[i++] % 64 : 0;
                const std::size_t take = std::min(n, size - i);
                queue->Push(std::string(reinterpret_cast<const char*>(data + i), take));
                i += take;
                break;
            }
            case 1: queue->Oldest(op / 4); break;
            case 2: {
                const auto hits = queue->Oldest(1 + op / 64);
                if (hits.empty()) break;
                if (op & 32)
                    queue->Remove({hits.front().id, hits.back().id});
                else
                    queue->RemoveThrough(hits.back().id);
                break;
            }
            case 3: queue = std::make_unique<cw::TrackingQueue>(path, kCapacity); break;
        }
        Check(*queue);
    }
    return 0;
}
