#pragma once

#include "glb_writer.h"

namespace models {

// The workshop of the robot-arm level, one root node each:
// - "RobotArm": a six-axis-looking industrial arm on its pedestal, origin on the floor; the
//   turret ("Turret", 0.7 m up) turns about Y, the upper arm ("Turret/UpperArm", the shoulder,
//   0.35 m above the turret) and the forearm ("Turret/UpperArm/Forearm", 1.0 m out along the
//   upper arm's +Z) pitch about X, each link along its own +Z; the forearm is 0.9 m long.
// - "RobotGripper": the wrist flange and two fingers, origin between the fingertips, the
//   flange 0.25 m above.
// - "Conveyor": 5 m of belt conveyor along X, its belt top 0.9 m up.
// - "PartsTable": a steel bench 1.6 x 0.8 m, top 0.8 m up.
// - "Casting": a grey cast bracket 0.3 m across, on y = 0.
Document Workshop();

}  // namespace models
