#pragma once

#include "platform/graphics/mesh_renderer.h"

namespace cw {

// A mesh renderer drawn as a glowing marker that reads at a glance from anywhere on a site: a
// bright rim on the ground and a light curtain rising from it, added onto the scene without light
// or shadow. `mesh` picks the footprint (cylinder: round, anything else: square), `center` places
// its foot and `size` x and z its extent (y is not used), `color` tints it (its alpha is not
// used: a marker always glows at `intensity`).
// With `beacon`, a beam of light rises high above it and a lamp blinks at its top.
// Being a MeshRenderer, it is the renderer a zone finds on its object and hides when done.
class MarkerRenderer : public MeshRenderer {
    CW_COMPONENT(MarkerRenderer, MeshRenderer)
public:
    float height = 1.2f;  // of the curtain, metres
    float intensity = 1;
    float pulse = 0.5f;  // brightness swells this many times a second; 0 keeps it steady
    bool beacon = false;
    float beaconHeight = 18;

    // Brightness at a time in seconds: `intensity`, swelling by a quarter with `pulse`.
    float Glow(double seconds) const;
};

}  // namespace cw
