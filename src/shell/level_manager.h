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
    // Puts `machine` on the pose of `at`, its speed left behind.
    static void PutAtRest(cw::GameObject& machine, const cw::Transform& at);
    // The recover button: the active level's MachineRecovery of the machine in play puts it
    // back (the first in the level's order when more than one machine shows).
    void RecoverPlayer();
};
