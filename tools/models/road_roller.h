#pragma once

#include "glb_writer.h"

namespace models {

// A single-drum road roller: the rear frame with its engine, operator's platform, canopy and
// tyres ("WheelRL", "WheelRR"), the front drum assembly ("Roller": yoke and steel drum) that
// trails the guide ("Guide") through the articulation, and the rear axle ("RearAxle") whose
// heading the guide takes. The front wheel nodes ("WheelFL", "WheelFR") stand inside the drum.
Document RoadRollerModel();

}  // namespace models
