#pragma once

#include <nlohmann/json.hpp>

namespace cw {
class Component;
class World;
}  // namespace cw

namespace cw::app {

// The world's state as JSON: scene, clocks, every object with its pose and reflected fields,
// the axes and the stored progress.
nlohmann::json DumpState(const World& world);

// One component as the dump writes it: {"type", "enabled" (when it has one), "fields"}.
nlohmann::json DumpComponent(const Component& component);

}  // namespace cw::app
