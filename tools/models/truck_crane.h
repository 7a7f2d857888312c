#pragma once

#include "glb_writer.h"

namespace models {

// A truck with a loader crane behind its cab, set on its stabiliser legs: the crane's column
// ("Body") slews, its boom rod ("Body/BoomFoot/Rod", drawn 3 m long along its local +Y) is run
// out by scaling it along that axis, and the boom head ("Body/BoomFoot/Rod/Tip") is where the
// rope hangs. The hook ("Hook") is a root node of its own.
Document TruckCrane();

}  // namespace models
