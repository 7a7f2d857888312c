#pragma once

#include "geometry.h"

// Parts of tracked and tipping machines, in their own frames (metres, Y up, +Z forward).
namespace models::parts {

// A crawler track along Z, centred on the origin: a belt of shoes around an idler, a sprocket
// and road wheels; the side frame in the returned mesh, the shoes in `shoes`, the wheels in
// `wheels`.
Mesh TrackFrame(float length, float height, float width, Mesh& shoes, Mesh& wheels);
// A dozer blade `width` across and `height` high: a curved mould-board facing +Z with ribs
// behind it; the replaceable cutting edge along its foot in `edge`. Its foot is at y = 0.
Mesh DozerBlade(float width, float height, Mesh& edge);
// An open dump body on its floor, `size` outside, the open end at -Z: floor, two sides and a
// headboard with a cab guard over +Z.
Mesh DumpBody(glm::vec3 size);

}  // namespace models::parts
