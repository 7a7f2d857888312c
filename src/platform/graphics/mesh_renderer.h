#pragma once

#include "platform/core/component.h"

namespace cw {

enum class MeshShape { Box, Cylinder, Sphere, Capsule, Plane, Wedge };

template <>
struct FieldCodec<MeshShape> {
    static void Load(MeshShape& v, const Json& j, LoadContext& ctx);
    static Json Dump(MeshShape v);
};

// Draws one primitive shape, scaled by its object's transform; machines are built from these.
class MeshRenderer : public Behaviour {
    CW_COMPONENT(MeshRenderer, Behaviour)
public:
    MeshShape mesh = MeshShape::Box;
    Color color{0.8f, 0.8f, 0.8f, 1.0f};
    Asset texture;
    // Metres of surface one repeat of `texture` covers across the object's X and Z (ground,
    // roads); 0 stretches it once across that side of each face.
    Vec2 tile{0.0f};
    // A grey picture laid across the world's ground plane every `detailTile` metres (with a
    // broader patchiness), so a tiled surface does not repeat visibly.
    Asset detail;
    float detailTile = 4;
    Color emission{0, 0, 0, 1};  // light given off, linear (lamps); alpha unused
    // Extra offset and size of the shape within its object, so a part's collider and its
    // visible shape can share one object.
    Vec3 center{0.0f};
    Vec3 size{1.0f};
    bool castShadows = true;
    // Drawn in its own colour, without light or shadow: guides and signs that must read the
    // same from every side.
    bool unlit = false;
};

}  // namespace cw
