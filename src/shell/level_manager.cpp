#include "shell/level_manager.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/rigidbody.h"
#include "shell/machine_recovery.h"
#include "shell/preferences.h"

namespace {

// The entry of `list` for level `level` (element n - 1 is level n); null when there is none.
cw::GameObject* ForLevel(const std::vector<cw::GameObject*>& list, int32_t level) {
    if (level < 1 || static_cast<size_t>(level) > list.size()) return nullptr;
    return list[static_cast<size_t>(level - 1)];
}

}  // namespace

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
    if (Player && respawnPlayer) PutOnSpawn(*Player);
    if (cw::GameObject* level = ForLevel(Levels, curLevel)) level->SetActive(true);

    cw::Log::Write("level " + std::to_string(Preferences::Instance().Level()));
}

bool LevelManager::PutOnSpawn(cw::GameObject& machine) {
    cw::GameObject* spawnPoint = ForLevel(playerSpawns, curLevel);
    if (!spawnPoint) return false;
    PutAtRest(machine, *spawnPoint->transform());
    return true;
}

void LevelManager::PutAtRest(cw::GameObject& machine, const cw::Transform& at) {
    machine.transform()->setPosition(at.position());
    machine.transform()->setRotation(at.rotation());
    // A moving machine must not carry its speed to the spawn point.
    if (auto* body = machine.GetComponent<cw::Rigidbody>()) {
        body->MovePosition(at.position());
        body->MoveRotation(at.rotation());
        body->setVelocity(cw::Vec3(0.0f));
        body->setAngularVelocity(cw::Vec3(0.0f));
    }
}

void LevelManager::RecoverPlayer() {
    cw::GameObject* level = ForLevel(Levels, curLevel);
    if (!level) return;
    for (MachineRecovery* recovery : level->GetComponentsInChildren<MachineRecovery>()) {
        if (!recovery->InPlay()) continue;
        recovery->Recover();
        return;
    }
}

CW_REFLECT(LevelManager, "LevelManager") {
    r.field("Levels", &LevelManager::Levels)
        .field("Player", &LevelManager::Player)
        .field("respawnPlayer", &LevelManager::respawnPlayer)
        .field("playerSpawns", &LevelManager::playerSpawns)
        .field("curLevel", &LevelManager::curLevel)
        .field("testLevel", &LevelManager::testLevel)
        .field("testLevelNum", &LevelManager::testLevelNum);
    r.op("RecoverPlayer", &LevelManager::RecoverPlayer);
}
