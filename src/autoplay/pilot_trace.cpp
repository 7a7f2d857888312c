#include "autoplay/pilot_trace.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "platform/core/world.h"

namespace autoplay {

namespace {

std::string formatted(const char* format, std::va_list args) {
    std::va_list measure;
    va_copy(measure, args);
    const int n = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (n <= 0) return {};
    std::string text(static_cast<std::size_t>(n), '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, args);
    return text;
}

}  // namespace

bool Tracing(const cw::World& world) {
    return world.clock().frameCount % 30 == 0 && std::getenv("CW_PILOT_TRACE");
}

void Trace(const cw::World& world, const char* format, ...) {
    if (!Tracing(world)) return;
    std::va_list args;
    va_start(args, format);
    const std::string text = formatted(format, args);
    va_end(args);
    std::fprintf(stderr, "t=%.1f %s\n", world.clock().time, text.c_str());
}

std::string TraceText(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    std::string text = formatted(format, args);
    va_end(args);
    return text;
}

}  // namespace autoplay
