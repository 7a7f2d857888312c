#pragma once

#include <string>

namespace cw {
class World;
}

// A pilot's trace, for following its phases while tuning it: with CW_PILOT_TRACE set, every 30th
// frame writes one line on standard error, "t=<game seconds> " and then what the pilot says of
// itself. It goes beside the game's log, never into it.
namespace autoplay {

// True on the frames a trace line is written.
bool Tracing(const cw::World& world);
// Writes "t=<seconds> " and `format`'s text as one line, on the frames Tracing() holds.
void Trace(const cw::World& world, const char* format, ...) __attribute__((format(printf, 2, 3)));
// `format`'s text, for the part of a line that a pilot's subclass adds.
std::string TraceText(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace autoplay
