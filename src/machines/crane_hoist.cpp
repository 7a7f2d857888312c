#include "machines/crane_hoist.h"

#include <algorithm>

#include "platform/rope/rope.h"

namespace crane_hoist {

void HoistStep(int state, float dt, float extensionSpeed, float shortenSpeed, float& extension,
               cw::Rope* rope) {
    if (state == -1) extension -= dt * (extensionSpeed - shortenSpeed);
    else if (state == 1) extension += dt * extensionSpeed;
    if (!rope) return;
    extension = std::clamp(extension, 0.0f, rope->extensibleLength);
    rope->ExtendRope(cw::RopeExtensionMode::LinearExtensionIncrement, extension - rope->extension);
}

}  // namespace crane_hoist
