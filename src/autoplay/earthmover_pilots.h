#pragma once

#include <memory>
#include <string>
#include <vector>

#include "autoplay/pilot.h"

namespace autoplay {

// Drives the tipper into its bay, stops it there and presses the unload button, which tips the
// body until the sand is out.
std::unique_ptr<Pilot> MakeTipperPilot(std::string tipper, std::string bay, std::string unload);

// Pushes each load into the zone with the dozer's blade: blade up on the way round behind the
// load, squared up to the zone, blade down, pushed in, backed off, the next one.
struct DozerJob {
    std::string dozer;
    std::string arm;                 // the blade's lift arm, to see where the blade is
    std::vector<std::string> loads;  // in the order they are pushed
    std::string zone;                // the zone's centre
    float zoneHalfDepth = 3;         // along the push, so a load is in once past the near edge
};
std::unique_ptr<Pilot> MakeDozerPilot(DozerJob job);

}  // namespace autoplay
