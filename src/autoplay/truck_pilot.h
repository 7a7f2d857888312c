#pragma once

#include <memory>
#include <string>

#include "autoplay/pilot.h"

namespace autoplay {

// Drives a truck to a point with the steering and gas/brake buttons, slowing near it.
std::unique_ptr<Pilot> MakeTruckPilot(std::string truck, std::string target);

}  // namespace autoplay
