#pragma once

#include <memory>
#include <string>
#include <vector>

#include "autoplay/pilot.h"

namespace autoplay {

// Drives a truck with the steering and gas/brake buttons to the first of `goals` that is shown
// and not yet passed, slowing only near the last one. With `reach` above 0, coming that close
// to a goal before the last passes it (way points that stay shown).
std::unique_ptr<Pilot> MakeTruckPilot(std::string truck, std::vector<std::string> goals,
                                      float reach = 0);

}  // namespace autoplay
