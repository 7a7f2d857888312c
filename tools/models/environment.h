#pragma once

#include "glb_writer.h"

// The land every level's site stands in: "Environment" with "Terrain" (open over the site's
// flat apron, x -80..80 and z -80..110, whose surface the environment template lays; from its
// edge the land rises into low grassy hills, textured every 8 m) and "Skyline" (a distant town
// seen through the haze).
namespace models {

Document Environment();

}  // namespace models
