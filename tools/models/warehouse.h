#pragma once

#include "glb_writer.h"

namespace models {

// The warehouse of the pallet-jack level, one root node each:
// - "PalletStacker": a walk-behind electric stacker, its origin at the chassis collider's
//   centre 0.39 m above the ground on its springs, facing +Z; the mast's carriage ("Mast", the
//   forks' frame, its origin 0.29 m below the fork tops' rest height) carries the forks
//   ("Mast/Forks", their origin on the fork tops at the backrest).
// - "GoodsPallet": a pallet of wrapped cartons, 1.2 m across X and 1.0 m deep, on y = 0, fork
//   pockets open along Z between three blocks.
// - "PalletRack": three bays of racking along X, 1.6 m apart, their middle at the origin,
//   beams front and back (z = +-0.45) with their tops at 1.4 m and 2.8 m.
// - "ShedFrame": the steel portal frames and cladded back wall of an open-fronted shed.
Document Warehouse();

}  // namespace models
