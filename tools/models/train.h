#pragma once

#include "glb_writer.h"

namespace models {

// The railway of the train level, one root node each: a diesel shunting locomotive
// ("Locomotive", origin on the rail tops midway between its bogies, facing +Z, with a cab
// node "Cab"), a box wagon ("Wagon", same frame), 10 m of ballasted track along Z ("Track",
// rail tops at y = kRailTop), a buffer stop facing -Z ("BufferStop") and a platform shelter
// ("Shelter") standing on y = 0.
Document Railway();

inline constexpr float kRailTop = 0.31f;

}  // namespace models
