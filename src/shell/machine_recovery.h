#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

class LevelManager;

// Keeps a level's machine in play: when it leaves the playable area (a world-space box) or
// falls below it, and when the player presses the recover button, LevelManager puts it back on
// the level's spawn point and a short message is shown. One per level group that has a machine
// to drive.
class MachineRecovery : public cw::Behaviour {
    CW_COMPONENT(MachineRecovery, cw::Behaviour)
public:
    cw::GameObject* machine = nullptr;
    cw::Vec3 areaMin{-50.0f, -3.0f, -50.0f};
    cw::Vec3 areaMax{50.0f, 100.0f, 50.0f};
    cw::GameObject* message = nullptr;  // shown for `messageSeconds` after each recovery
    float messageSeconds = 2.5f;
    LevelManager* levelManager = nullptr;  // found at start when empty
    int32_t recoveries = 0;
    float messageLeft = 0;  // seconds the message stays up

    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    // Puts the machine back now; nothing happens without a machine or a spawn point.
    void Recover();
    bool Outside(const cw::Vec3& p) const;
};
