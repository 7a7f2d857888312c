#pragma once

#include "platform/core/routine.h"

namespace level_report {

// Tells the play scene's controller that the level is won; skipped when there is none.
void Complete();
// Tells the play scene's controller that the level is lost; skipped when there is none.
void GameOver();
// Waits `seconds` of game time, then reports the level won.
cw::Routine CompleteAfter(float seconds);

}  // namespace level_report
