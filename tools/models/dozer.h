#pragma once

#include "glb_writer.h"

namespace models {

// A crawler bulldozer: hull, two tracks, cab with glazing, and the blade ("Hand") on its push
// arms ("Arm"), each arm and blade pivot a node of its own.
Document Bulldozer();

}  // namespace models
