#pragma once

#include "glb_writer.h"

namespace models {

// The warehouse of the pallet stacker's level (its machine is in pallet_stacker.h), one root
// node each:
// - "GoodsPallet": a pallet of wrapped cartons, 1.2 m across X and 1.0 m deep, on y = 0, fork
//   pockets open along Z between three blocks.
// - "PalletRack": three bays of racking along X, 1.6 m apart, their middle at the origin,
//   beams front and back (z = +-0.45) with their tops at 1.4 m and 2.8 m.
// - "ShedFrame": the steel portal frames and cladded back wall of an open-fronted shed.
Document Warehouse();

}  // namespace models
