#pragma once

#include <memory>
#include <string>
#include <vector>

#include "autoplay/pilot.h"

namespace autoplay {

// Drives a truck mixer along a row of gravel patches and pours each: it switches the mixer on
// with the panel's button once, stops with the chute's stream over the next patch that has no
// cement, holds POUR until the patch shows its cement and drives on. `panel` is the mixer
// panel's path; `heading` the row's direction in degrees (0 = +Z, 90 = +X).
std::unique_ptr<Pilot> MakeMixerPilot(std::string mixer, std::vector<std::string> patches,
                                      std::string panel, float heading);

// Works a mixer that already stands where it pours: switches it on and holds POUR.
std::unique_ptr<Pilot> MakePourInPlacePilot(std::string panel);

}  // namespace autoplay
