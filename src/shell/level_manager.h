#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/component.h"

// Activates the level group of the saved level when the play scene starts, and can put the
// player's machine on that level's spawn point.
class LevelManager : public cw::Behaviour {
    CW_COMPONENT(LevelManager, cw::Behaviour)
public:
    // Element n - 1 is level n; the length is the number of levels.
    std::vector<cw::GameObject*> Levels;
    cw::GameObject* Player = nullptr;
    bool respawnPlayer = false;
    std::vector<cw::GameObject*> playerSpawns;
    int32_t curLevel = 0;
    bool testLevel = false;
    int32_t testLevelNum = 1;

    void Awake() override;
    void Start() override;

    // Puts `machine` on the active level's spawn point, at rest; false (and nothing moves) when
    // the level has no spawn point.
    bool PutOnSpawn(cw::GameObject& machine);
    // The recover button: the active level's MachineRecovery puts its machine back.
    void RecoverPlayer();
};
