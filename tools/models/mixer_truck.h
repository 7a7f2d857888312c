#pragma once

#include "glb_writer.h"

namespace models {

// A truck mixer: chassis and cab, the tilting cradle ("Tilt", turned about its local Z, which
// runs across the truck: negative lowers the drum's open end) carrying the drum ("Tilt/Drum",
// spun about its local X along the truck), and at the rear the pour chute ("ChuteMount/Chute")
// that swings down to rest and out to work, with the point the cement stream falls from
// ("ChuteMount/Chute/Stream").
Document MixerTruck();

}  // namespace models
