#pragma once

#include <optional>
#include <utility>

#include "platform/core/system.h"
#include "platform/input/input_map.h"

namespace cw {

// The world's key and pad mapping: the window feeds it, and whatever shows the controls (key
// hints on buttons, help text) reads it, so both always agree with data/input.json.
class InputBindings : public System {
public:
    explicit InputBindings(World&) {}

    void Set(InputMap map) { map_ = std::move(map); }
    // Null until a mapping is set (worlds made by tests, runs without data/input.json).
    InputMap* map() { return map_ ? &*map_ : nullptr; }
    const InputMap* map() const { return map_ ? &*map_ : nullptr; }

    // A keyboard is at hand, so key hints are worth showing.
    bool keyboard = true;

private:
    std::optional<InputMap> map_;
};

}  // namespace cw
