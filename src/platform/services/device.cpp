/*
 * Answers questions about the build, the host and the install, letting a pinned override win over
 * the real value. The state sits in one mutex-guarded struct taken from the current context; a
 * getter looks up its override first, then falls back to a constant, a stored value or a system
 * call. The unique id is worked out on first request and cached, so the save directory belongs
 * before the first UniqueId call; setting it later drops the cached id.
 */
#include "platform/services/device.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>

#include "platform/core/context.h"

#ifndef CW_VERSION
#define CW_VERSION "0.0.0"
#endif

namespace cw {
namespace {

namespace fs = std::filesystem;

constexpr const char* kIdFileName = "device-id";

struct State {
    std::mutex mutex;
    DeviceFacts overrides;
    std::optional<std::string> saveDir;
    std::optional<std::string> uniqueId;  // cached for the run
    std::string identifier;
};

State& state() { return Context::Current().Get<State>(); }

// Takes a pointer to member so that one lookup serves fields of different types. It returns a copy
// and releases the lock, which lets callers lock the same non-recursive mutex afterwards.
template <typename T>
std::optional<T> Overridden(std::optional<T> DeviceFacts::*field) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.overrides.*field;
}

// Uppercase digits fail too, since NewId writes lowercase; a file that fails this test gets a new
// id.
bool IsIdText(const std::string& text) {
    if (text.size() != 32) return false;
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

std::string NewId() {
    std::random_device random;
    std::uniform_int_distribution<int> digit(0, 15);
    std::string id(32, '0');
    for (char& c : id) c = "0123456789abcdef"[digit(random)];
    return id;
}

std::string ReadOrCreateId(const fs::path& dir) {
    fs::path file = dir / kIdFileName;
    std::string text;
    if (std::ifstream in(file); in && std::getline(in, text) && IsIdText(text)) return text;

    std::string id = NewId();
    // Written aside and renamed, so a crash never leaves half an id behind.
    std::error_code ec;
    fs::create_directories(dir, ec);
    fs::path temp = dir / (std::string(kIdFileName) + ".tmp");
    {
        std::ofstream out(temp, std::ios::trunc);
        out << id << '\n';
        // A failed write still yields the id, and UniqueId caches it for the run.
        if (!out.flush()) return id;
    }
    fs::rename(temp, file, ec);
    return id;
}

}  // namespace

std::string Device::Version() { return Overridden(&DeviceFacts::version).value_or(CW_VERSION); }

std::string Device::Identifier() {
    if (auto id = Overridden(&DeviceFacts::identifier)) return *id;
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.identifier;
}

std::string Device::Platform() { return Overridden(&DeviceFacts::platform).value_or("Linux"); }

std::string Device::OperatingSystem() {
    if (auto os = Overridden(&DeviceFacts::operatingSystem)) return *os;
    utsname name{};
    if (uname(&name) != 0) return "Linux";
    return std::string(name.sysname) + " " + name.release + " " + name.machine;
}

int Device::SystemMemoryMB() {
    if (auto mb = Overridden(&DeviceFacts::systemMemoryMB)) return *mb;
    long pages = sysconf(_SC_PHYS_PAGES);
    long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    // Widened to long long before multiplying: 4194304 pages of 4096 bytes are 17179869184 bytes,
    // which gives 16384.
    return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
}

std::string Device::UniqueId() {
    if (auto id = Overridden(&DeviceFacts::uniqueId)) return *id;
    auto& s = state();
    std::lock_guard lock(s.mutex);
    // The lock is held across the file access, so two threads asking at once get the same id.
    if (!s.uniqueId) s.uniqueId = s.saveDir ? ReadOrCreateId(*s.saveDir) : NewId();
    return *s.uniqueId;
}

void Device::SetIdentifier(std::string identifier) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.identifier = std::move(identifier);
}

void Device::SetSaveDir(std::string dir) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.saveDir = std::move(dir);
    s.uniqueId.reset();
}

void Device::Override(const DeviceFacts& facts) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    auto merge = [](auto& into, const auto& from) {
        // An unset field leaves the earlier override standing; ResetOverrides is the way to clear
        // one.
        if (from) into = from;
    };
    merge(s.overrides.version, facts.version);
    merge(s.overrides.identifier, facts.identifier);
    merge(s.overrides.platform, facts.platform);
    merge(s.overrides.operatingSystem, facts.operatingSystem);
    merge(s.overrides.systemMemoryMB, facts.systemMemoryMB);
    merge(s.overrides.uniqueId, facts.uniqueId);
}

void Device::ResetOverrides() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    // The identifier, save directory and cached id stay as they are.
    s.overrides = {};
}

}  // namespace cw
