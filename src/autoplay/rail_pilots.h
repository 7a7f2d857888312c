#pragma once

#include <memory>
#include <string>

#include "autoplay/pilot.h"

namespace autoplay {

// Holds the train's run control until the train stands in its bay, then lets go: the train
// stops where it is, within `tolerance` metres of the bay's centre along the track.
std::unique_ptr<Pilot> MakeTrainPilot(std::string train, std::string bay, float tolerance);

}  // namespace autoplay
