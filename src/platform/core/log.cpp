#include "platform/core/log.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>

namespace cw {
namespace {

struct Sinks {
    std::mutex mutex;
    std::map<int, Log::Sink> byId;
    int next = 1;
};

Sinks& sinks() {
    static Sinks s;
    return s;
}

}  // namespace

void Log::Write(std::string_view line) {
    auto& s = sinks();
    std::lock_guard lock(s.mutex);
    for (auto& [id, sink] : s.byId) sink(line);
}

int Log::AddSink(Sink sink) {
    auto& s = sinks();
    std::lock_guard lock(s.mutex);
    int id = s.next++;
    s.byId.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    auto& s = sinks();
    std::lock_guard lock(s.mutex);
    s.byId.erase(id);
}

int Log::AddConsoleSink() {
    return AddSink([](std::string_view line) {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    });
}

int Log::AddFileSink(const std::string& path) {
    std::FILE* raw = std::fopen(path.c_str(), "a");
    if (!raw) return -1;
    std::shared_ptr<std::FILE> file(raw, [](std::FILE* f) { std::fclose(f); });
    return AddSink([file](std::string_view line) {
        std::fwrite(line.data(), 1, line.size(), file.get());
        std::fputc('\n', file.get());
        std::fflush(file.get());
    });
}

LogCapture::LogCapture() {
    sink_ = Log::AddSink([this](std::string_view line) {
        std::lock_guard lock(mutex_);
        lines_.emplace_back(line);
    });
}

LogCapture::~LogCapture() { Log::RemoveSink(sink_); }

std::vector<std::string> LogCapture::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

bool LogCapture::contains(std::string_view line) const { return count(line) > 0; }

int LogCapture::count(std::string_view line) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count(lines_.begin(), lines_.end(), line));
}

void LogCapture::clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace cw
