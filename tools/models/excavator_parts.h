#pragma once

#include "geometry.h"

// Parts of the earth movers, each in its own frame. Arm parts (boom, stick, bucket, shears)
// lie in the XY plane and reach along +X from their pivot at the origin, so they turn about Z;
// a machine whose arm turns about another axis places them turned.
namespace models::parts {

// A crawler track along Z on the ground (y = 0 at the shoes' bottom): side frame, idler,
// sprocket and rollers in the returned mesh, the loop of shoes in `shoes`.
Mesh TrackFrame(float length, float width, float height, Mesh& shoes);
// A bent box boom: up and out by (`rise`, `reach1`), then out and down by (`reach2`, `drop`),
// `depth` wide in Z; its lift cylinder underneath in `steel`.
Mesh Boom(float reach1, float rise, float reach2, float drop, float depth, Mesh& steel);
// A stick hanging from its pivot down to `length` below, a little outward; its bucket
// cylinder on top in `steel`.
Mesh Stick(float length, float depth, Mesh& steel);
// A digging bucket below its pivot, open toward -X, with its teeth in `teeth` and a lifting
// eye behind the pivot.
Mesh Bucket(float width, float size, Mesh& teeth);
// Demolition shears below their pivot: a housing and two jaws, the cutting edges in `blades`.
Mesh Shears(float size, Mesh& blades);
// The upper body of an excavator: deck, rounded counterweight at -X and the engine hood;
// `length` along X, the deck's top at y = 0.
Mesh House(float length, float width, float height, Mesh& grille);

}  // namespace models::parts
