#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace cw {

// The plain-text log: one exact line per call, fanned out to every registered sink.
// Thread-safe, because outside notifications may log from other threads.
class Log {
public:
    using Sink = std::function<void(std::string_view line)>;

    static void Write(std::string_view line);

    // Returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    // Sinks for the runner: standard output or a file (appended, flushed per line).
    static int AddConsoleSink();
    static int AddFileSink(const std::string& path);  // returns -1 when the file cannot be opened
};

// Collects lines for as long as it lives; used by tests and by the runner's --log capture.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const;
    bool contains(std::string_view line) const;
    int count(std::string_view line) const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    int sink_;
};

}  // namespace cw
