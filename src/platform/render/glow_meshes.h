#pragma once

// Engine-internal: shapes the scene renderer uploads.

#include "platform/render/meshes.h"

// Shapes for additive glows (MeshDraw::additive): their vertex alpha says how strongly each part
// glows, so a draw's colour and alpha only tint and scale them. One unit across, like the
// primitives; `round` picks a circle (diameter 1) or a square (side 1) footprint.
namespace cw::render {

// An open wall from y = 0 to y = 1 round the footprint's edge, glowing fully at its foot and
// fading out at its top: the curtain round a zone, a beacon's beam.
MeshData MakeGlowWall(bool round, int segments = 32);
// The footprint itself at y = 0, facing up: a faint fill brightening into a solid band at its rim.
MeshData MakeGlowFloor(bool round, int segments = 32);

}  // namespace cw::render
