#pragma once

#include "glb_writer.h"

// The three excavators. Every joint a controller drives is a named node at its pivot:
// House (slews about Y), House/Boom, House/Boom/Stick, and the tool at the stick's end.
namespace models {

// Faces +X; boom, stick and bucket turn about their local Z. The lifting eye on the bucket's
// back is House/Boom/Stick/Bucket/LiftingEye.
Document Excavator();
// Faces -Z; boom and stick turn about their local X, the bucket about its local Z (its node
// is turned a quarter about Y for that). A dozer blade sits in front of the tracks.
Document CompactExcavator();
// Faces +X like the full-size machine, with demolition shears (House/Boom/Stick/Shears, the
// grip between the jaws at .../Shears/Grip) in place of the bucket.
Document CutterExcavator();

}  // namespace models

namespace models {

// The loads of the excavator jobs, one root node each at its own origin: ConcretePipe (along
// X), ManholeRing (upright) and WallSlab (a broken wall piece with its rebar).
Document ExcavatorLoads();

}  // namespace models
