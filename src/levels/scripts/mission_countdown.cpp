#include "levels/scripts/mission_countdown.h"
#include "platform/core/log.h"
#include "shell/game_manager.h"

namespace level_scripts {

void StartMissionCountdown() {
    GameManager::isTimerActive = true;
    if (!GameManager::instance) return;
    GameManager::instance->time = 200;
    GameManager::instance->Timer();
}

}  // namespace level_scripts
