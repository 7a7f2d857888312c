#pragma once

#include "geometry.h"

// Parametric low-poly parts, each in its own frame (metres, Y up, +Z forward). Colours passed
// in become vertex colours; the material supplies the paint.
namespace models::parts {

// A square lattice column: four corner chords, a horizontal and a diagonal brace on every face
// of every `bay` metres. Centred on the origin, `height` along Y.
Mesh LatticeMast(float width, float height, float bay, float chord, float brace);
// A triangular lattice girder along Z, centred on the origin: two bottom chords `width` apart,
// one top chord `height` above them (the section's centre at the origin).
Mesh LatticeJib(float width, float height, float length, float bay, float chord, float brace);
// A cab box with a window band: returns the body; `glass` receives the panes.
Mesh Cab(glm::vec3 size, Mesh& glass, bool frontWindow = true);
// A wheel along the X axis: a tyre of `radius` and `width`, and the rim in `rim`.
Mesh Tyre(float radius, float width, Mesh& rim);
// A hook block: a plate box with sheaves, and the hook below it in `hook` (origin at the block).
Mesh HookBlock(glm::vec3 size, Mesh& hook);
// A wooden pallet `size` across, its deck at the top of the box.
Mesh Pallet(glm::vec3 size);
// A traffic cone standing on y = 0, with its reflective band in `band`.
Mesh Cone(float height, Mesh& band);
// A barrier: two feet and a striped rail; `stripes` receives the red bands.
Mesh Barrier(float length, float height, Mesh& stripes);

}  // namespace models::parts
