#pragma once

#include "glb_writer.h"

namespace models {

// The flyer level, one root node each:
// - "Flyer": a small jet-lift survey craft, origin at its centre of mass 0.6 m above its skids'
//   feet, facing +Z; the thruster nozzles' exits ("ThrusterL", "ThrusterR") face -Z.
// - "FlightRing": a marker ring 5 m across standing across Z, its centre at the origin.
// - "LandingPad": a 6 m square helipad with its H and edge lights, on y = 0.
Document FlyerSite();

}  // namespace models
