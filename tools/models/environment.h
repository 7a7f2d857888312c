#pragma once

#include "glb_writer.h"

// The land every level's site stands in: "Environment" with "Terrain" (a flat apron round the
// site rising into low grassy hills, textured every 8 m) and "Skyline" (a distant town and a far
// ridge, seen through the haze).
namespace models {

Document Environment();

}  // namespace models
