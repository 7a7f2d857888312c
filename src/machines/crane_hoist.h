#pragma once

namespace cw {
class Rope;
}

namespace crane_hoist {

// The hoist shared by the mobile crane and the truck crane, as on the tower crane: -1 hauls in at
// the extension speed less the shorten speed, +1 pays out at the extension speed, and the rope
// (when there is one) follows the wanted extension, kept within its extensible length. Without a
// rope the wanted extension runs on without bound and without effect.
void HoistStep(int state, float dt, float extensionSpeed, float shortenSpeed, float& extension,
               cw::Rope* rope);

}  // namespace crane_hoist
