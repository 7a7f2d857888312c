#pragma once

#include "platform/core/game_object.h"

namespace cw {

// Shows or hides a panel, camera or hint; an empty reference is skipped, as scene data leaves
// the references a level or screen does not use empty.
inline void Show(GameObject* object, bool visible) {
    if (object) object->SetActive(visible);
}

}  // namespace cw
