#pragma once

// Engine-internal: the GL driver's own messages, into a log.

#include <atomic>

namespace cw {
class LogSinks;
}

namespace cw::render {

// A driver tells the program what it would otherwise print or keep to itself (Mesa's warnings,
// API errors, performance notes) through KHR_debug's message callback. GlMessageLog writes each
// message above a notification to a log as one line, "GL <severity> <type>: <message>", and
// stops after kMaxLines with a line saying so, so that a driver warning every frame cannot fill
// the log.
class GlMessageLog {
public:
    static constexpr int kMaxLines = 50;

    explicit GlMessageLog(LogSinks& log) : log_(log) {}
    // Takes the callback off the context it was installed on, which must be current.
    ~GlMessageLog();
    GlMessageLog(const GlMessageLog&) = delete;
    GlMessageLog& operator=(const GlMessageLog&) = delete;

    // Installs the callback on the current context; false where the context has no debug
    // output (a browser's WebGL, a desktop GL older than 4.3 without KHR_debug).
    bool Install();

    // Writes one message as the callback does; public for the callback, which is a plain function.
    void Write(unsigned severity, unsigned type, const char* message, int length);

private:
    LogSinks& log_;
    std::atomic<int> lines_{0};
    bool installed_ = false;
};

}  // namespace cw::render
