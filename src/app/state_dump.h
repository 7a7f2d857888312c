#pragma once

#include <nlohmann/json.hpp>

namespace cw {
class World;
}

namespace cw::app {

// The world's state as JSON: scene, clocks, every object with its pose and reflected fields,
// the axes and the stored progress.
nlohmann::json DumpState(const World& world);

}  // namespace cw::app
