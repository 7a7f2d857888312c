#pragma once

#include <memory>
#include <string>
#include <vector>

#include "autoplay/pilot.h"

namespace autoplay {

// Drives a truck with the steering and gas/brake buttons to the first of `goals` that is shown,
// slowing only near the last one.
std::unique_ptr<Pilot> MakeTruckPilot(std::string truck, std::vector<std::string> goals);

}  // namespace autoplay
