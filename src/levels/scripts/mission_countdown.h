#pragma once

namespace level_scripts {

// The mission countdown that a level script arms on the first press of its mission button.
void StartMissionCountdown();

}  // namespace level_scripts
