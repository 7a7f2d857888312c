#include "platform/core/world_end_hooks.h"

#include <vector>

namespace cw {
namespace {
// Filled by static initialisers before main and only read afterwards, like the component
// registry.
std::vector<WorldEndHook>& hooks() {
    static std::vector<WorldEndHook> all;
    return all;
}
}  // namespace

bool AddWorldEndHook(WorldEndHook hook) {
    hooks().push_back(hook);
    return true;
}

void RunWorldEndHooks(World& endingWorld) {
    for (WorldEndHook hook : hooks()) hook(endingWorld);
}

}  // namespace cw
