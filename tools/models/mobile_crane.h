#pragma once

#include "glb_writer.h"

namespace models {

// An all-terrain mobile crane set up on its outriggers: a four-axle carrier with its road cab,
// the slewing superstructure ("Body") with the crane cab and counterweight, the luffing boom
// ("Body/LBow") with two telescopic sections nested in it ("Arm2", "Arm2/Arm3"), the boom head
// where the hoist rope hangs ("Arm3/Tip") and the hook block ("Hook"). The boom runs along -Z of
// its node, so a section travelling toward -Z extends it and a positive X angle raises it.
Document MobileCraneModel();

}  // namespace models
