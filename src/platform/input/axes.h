#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/core/system.h"

namespace cw {

// Named input axes. Several sources write them (on-screen controls, keys, pads, scripted
// timelines); an axis reads as the sum of its sources clamped to [-1, 1], raw: no smoothing and
// no dead zone, since machine controllers compare against exactly -1 and +1.
class Axes : public System {
public:
    explicit Axes(World&) {}

    // Sources, so that releasing a key does not cancel a finger on the same axis.
    enum class Source { Script, Touch, Keyboard, Gamepad };

    float Get(std::string_view name) const;
    void Set(const std::string& name, float value, Source source = Source::Script);
    void Clear();
    // Every axis that any source has written, with its current value.
    std::map<std::string, float> values() const;
    // What each source last wrote on each axis (a recorder compares them frame to frame).
    using SourceValues = std::map<std::string, std::map<Source, float>, std::less<>>;
    const SourceValues& sources() const { return sources_; }

private:
    SourceValues sources_;
};

// Static access to the caller's world's axes, as machine code reads them.
struct TouchInput {
    static float GetAxis(std::string_view name);
    static void SetAxis(const std::string& name, float value,
                        Axes::Source source = Axes::Source::Script);
};

}  // namespace cw
