#pragma once

#include "platform/core/game_object.h"

namespace level_scripts {

// Shows or hides a panel, camera or hint; an empty reference is skipped.
inline void Show(cw::GameObject* object, bool visible) {
    if (object) object->SetActive(visible);
}

// The mission countdown that a level script arms on the first press of its mission button.
void StartMissionCountdown();

}  // namespace level_scripts
