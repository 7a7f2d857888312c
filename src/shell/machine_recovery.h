#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

class LevelManager;

// Keeps a level's machine in play: while it comes within `warnDistance` of the playable area's
// sides or top (a world-space box) a warning is shown; when it leaves the area or falls below
// it, and when the player presses the recover button, it is put back at rest on `home` (the
// level's spawn point when empty) and a short message is shown. One per machine a level drives;
// a hidden machine (level 17's mixer once the roller takes over) is left alone.
class MachineRecovery : public cw::Behaviour {
    CW_COMPONENT(MachineRecovery, cw::Behaviour)
public:
    cw::GameObject* machine = nullptr;
    cw::Vec3 areaMin{-50.0f, -3.0f, -50.0f};
    cw::Vec3 areaMax{50.0f, 100.0f, 50.0f};
    cw::GameObject* home = nullptr;     // where the machine goes back; the level's spawn when empty
    cw::GameObject* message = nullptr;  // shown for `messageSeconds` after each recovery
    float messageSeconds = 2.5f;
    cw::GameObject* warning = nullptr;  // shown while the machine is near the edge
    float warnDistance = 8.0f;
    LevelManager* levelManager = nullptr;  // found at start when empty
    int32_t recoveries = 0;
    int32_t warnings = 0;   // times the warning came up
    float messageLeft = 0;  // seconds the message stays up
    bool warned = false;    // the warning is up

    void Start() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void Update() override;
    // Puts the machine back now; nothing happens without a machine or a place to put it.
    void Recover();
    bool Outside(const cw::Vec3& p) const;
    // Inside, but within `warnDistance` of a side or the top (the ground is no edge to warn of).
    bool NearEdge(const cw::Vec3& p) const;
    // The machine is there to be driven: set and shown.
    bool InPlay() const;

private:
    void ShowWarning(bool show);
};
