#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace cw {

class Context;

// One context's log: every line is fanned out to each registered sink. Thread-safe, because
// outside notifications may log from other threads.
class LogSinks {
public:
    using Sink = std::function<void(std::string_view line)>;

    void Write(std::string_view line);
    // Returns an id for RemoveSink.
    int AddSink(Sink sink);
    void RemoveSink(int id);

private:
    std::mutex mutex_;
    std::map<int, Sink> byId_;
    int next_ = 1;
};

// The plain-text log of the caller's context: one exact line per call.
class Log {
public:
    using Sink = LogSinks::Sink;

    static void Write(std::string_view line);

    // Returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    // Sinks for the runner: standard output or a file (appended, flushed per line).
    static int AddConsoleSink();
    static int AddFileSink(const std::string& path);  // returns -1 when the file cannot be opened
};

// Collects the lines of one context's log for as long as it lives (by default the caller's
// context at construction); used by tests and by the runner's --log capture. Must not outlive
// that context.
class LogCapture {
public:
    LogCapture();
    explicit LogCapture(Context& context);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const;
    bool contains(std::string_view line) const;
    int count(std::string_view line) const;
    void clear();

private:
    LogSinks* sinks_;
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    int sink_;
};

}  // namespace cw
