#include "levels/level_report.h"

#include "shell/game_manager.h"

namespace level_report {

void Complete() {
    if (GameManager::instance) GameManager::instance->LevelComplete();
}

void GameOver() {
    if (GameManager::instance) GameManager::instance->GameOver();
}

cw::Routine CompleteAfter(float seconds) {
    co_await cw::wait(seconds);
    Complete();
}

}  // namespace level_report
