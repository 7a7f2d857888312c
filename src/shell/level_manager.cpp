#include "shell/level_manager.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "shell/preferences.h"

void LevelManager::Awake() {
    // Stored while the scene wakes, so every Start of the scene (the briefing's among them) reads
    // the level that is played, whichever starts first.
    if (testLevel) Preferences::Instance().SetLevel(testLevelNum);
}

void LevelManager::Start() {
    curLevel = testLevel ? testLevelNum : Preferences::Instance().Level();

    const int levels = static_cast<int>(Levels.size());
    if (curLevel < 1 || curLevel > levels) {
        // The menus never store such a number; a damaged store must not stop the play scene.
        cw::Log::Write("Level " + std::to_string(curLevel) + " is not in 1.." +
                       std::to_string(levels) + "; playing level 1");
        curLevel = 1;
    }
    const size_t index = static_cast<size_t>(curLevel - 1);

    if (Player && respawnPlayer && index < playerSpawns.size() && playerSpawns[index]) {
        cw::Transform* spawn = playerSpawns[index]->transform();
        Player->transform()->setPosition(spawn->position());
        Player->transform()->setRotation(spawn->rotation());
    }
    if (index < Levels.size() && Levels[index]) Levels[index]->SetActive(true);

    cw::Log::Write("level " + std::to_string(Preferences::Instance().Level()));
}

CW_REFLECT(LevelManager, "LevelManager") {
    r.field("Levels", &LevelManager::Levels)
        .field("Player", &LevelManager::Player)
        .field("respawnPlayer", &LevelManager::respawnPlayer)
        .field("playerSpawns", &LevelManager::playerSpawns)
        .field("curLevel", &LevelManager::curLevel)
        .field("testLevel", &LevelManager::testLevel)
        .field("testLevelNum", &LevelManager::testLevelNum);
}
