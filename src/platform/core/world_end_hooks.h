#pragma once

#include "platform/core/fwd.h"

namespace cw {

// Statics the game must keep as statics (singleton instances, game-wide flags) go back to their
// defaults when the world they belong to ends, so nothing of one session reaches the next.
// A hook runs once per ending world, after its objects are gone; it should clear an instance
// only when it belongs to that world.
using WorldEndHook = void (*)(World& endingWorld);

// For registration by static initialiser: `static const bool kReset = AddWorldEndHook(...);`
bool AddWorldEndHook(WorldEndHook hook);
void RunWorldEndHooks(World& endingWorld);

}  // namespace cw
