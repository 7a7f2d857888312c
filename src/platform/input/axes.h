#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/core/system.h"

namespace cw {

// Named input axes: on-screen controls, keys, pads and scripted timelines all write them; machine
// controllers read them raw (no smoothing, no dead zone).
class Axes : public System {
public:
    explicit Axes(World&) {}

    float Get(std::string_view name) const;
    void Set(const std::string& name, float value);
    void Clear();
    const std::map<std::string, float, std::less<>>& values() const { return values_; }

private:
    std::map<std::string, float, std::less<>> values_;
};

// Static access to the current world's axes, as machine code reads them.
struct TouchInput {
    static float GetAxis(std::string_view name);
    static void SetAxis(const std::string& name, float value);
};

}  // namespace cw
