#pragma once

#include "glb_writer.h"

namespace models {

// A walk-behind electric pallet stacker ("PalletStacker"), its origin at the chassis collider's
// centre 0.39 m above the ground on its springs, facing +Z; the mast's carriage ("Mast", the
// forks' frame, its origin 0.29 m below the fork tops' rest height) carries the forks
// ("Mast/Forks", their origin on the fork tops at the backrest).
Document PalletStacker();

}  // namespace models
