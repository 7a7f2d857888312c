#pragma once

#include <vector>

#include "platform/core/game_object.h"

namespace cw {

// Every object of the subtree below `root`, `root` first, parents before children.
void CollectTree(GameObject& root, std::vector<GameObject*>& out);

}  // namespace cw
