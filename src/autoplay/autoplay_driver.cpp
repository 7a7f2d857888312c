/*
 * Steps the level's pilot while the "GamePlay" scene is active and reads the outcome from captured
 * log lines.
 */
#include "autoplay/autoplay_driver.h"

#include "platform/core/world.h"

namespace autoplay {

AutoplayDriver::AutoplayDriver(int level) : pilot_(MakePilot(level)) {}

void AutoplayDriver::Frame(cw::World& world) {
    if (pilot_ && world.activeSceneName() == "GamePlay") pilot_->Frame(world);
}

bool AutoplayDriver::won() const { return log_.contains("Level Complete Fun"); }

// Both outcomes depend on the exact log text, so rewording those messages breaks the detection.
bool AutoplayDriver::decided() const { return won() || log_.contains("Game Over Fun"); }

}  // namespace autoplay
