#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/component.h"

class Checkpoint;
class LookAtTargetController;

// Leads along a route of checkpoints: only the next one is shown, the arrow points at it, and
// passing it shows the one after. Passing the last hides the route and the arrow; the chain
// decides nothing about the level.
class CheckpointController : public cw::Behaviour {
    CW_COMPONENT(CheckpointController, cw::Behaviour)
public:
    std::vector<Checkpoint*> CheckpointsList;
    LookAtTargetController* Arrow = nullptr;
    Checkpoint* CurrentCheckpoint = nullptr;
    int32_t CheckpointId = 0;

    void Start() override;
    void OnDestroy() override;

    // Hides and leaves the current checkpoint, then shows and listens to `checkpoint`.
    void SetCurrentCheckpoint(Checkpoint* checkpoint);
    // The current checkpoint was entered.
    void CheckpointActivated();

private:
    void leaveCurrent();
};
