#pragma once

#include "glb_writer.h"

namespace models {

// A two-axle tipper truck: chassis, cab with glazing, wheels, and the dump body ("Body") that
// tips about its rear hinge with the tailgate ("Door") and the sand load ("Heap") in it, and
// the marker the sand stream pours from ("Sand").
Document Tipper();

}  // namespace models
