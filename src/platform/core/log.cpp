#include "platform/core/log.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "platform/core/context.h"

namespace cw {

void LogSinks::Write(std::string_view line) {
    std::lock_guard lock(mutex_);
    for (auto& [id, sink] : byId_) sink(line);
}

int LogSinks::AddSink(Sink sink) {
    std::lock_guard lock(mutex_);
    int id = next_++;
    byId_.emplace(id, std::move(sink));
    return id;
}

void LogSinks::RemoveSink(int id) {
    std::lock_guard lock(mutex_);
    byId_.erase(id);
}

void Log::Write(std::string_view line) { Context::Current().log().Write(line); }

int Log::AddSink(Sink sink) { return Context::Current().log().AddSink(std::move(sink)); }

void Log::RemoveSink(int id) { Context::Current().log().RemoveSink(id); }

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

LogCapture::LogCapture() : LogCapture(Context::Current()) {}

LogCapture::LogCapture(Context& context) : sinks_(&context.log()) {
    sink_ = sinks_->AddSink([this](std::string_view line) {
        std::lock_guard lock(mutex_);
        lines_.emplace_back(line);
    });
}

LogCapture::~LogCapture() { sinks_->RemoveSink(sink_); }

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
