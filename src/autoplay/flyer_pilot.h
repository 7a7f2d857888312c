#pragma once

#include <memory>
#include <string>
#include <vector>

#include "autoplay/pilot.h"

namespace autoplay {

// Flies the flyer through each ring in turn (the first of `rings` shown and not yet passed),
// then over the landing pad, and sets it down there.
std::unique_ptr<Pilot> MakeFlyerPilot(std::string flyer, std::vector<std::string> rings,
                                      std::string pad);

}  // namespace autoplay
