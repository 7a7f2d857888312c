#include "levels/checkpoint_controller.h"

#include "levels/checkpoint.h"
#include "levels/look_at_target_controller.h"
#include "platform/core/game_object.h"

void CheckpointController::Start() {
    if (CheckpointsList.empty()) return;
    for (Checkpoint* c : CheckpointsList)
        if (c) c->gameObject()->SetActive(false);
    CheckpointId = 0;
    SetCurrentCheckpoint(CheckpointsList[0]);
}

void CheckpointController::OnDestroy() {
    // The checkpoint may outlive the route; it must not call back into a freed controller.
    if (CurrentCheckpoint) CurrentCheckpoint->CheckpointActivated.Unsubscribe(this);
}

void CheckpointController::leaveCurrent() {
    if (!CurrentCheckpoint) return;
    CurrentCheckpoint->gameObject()->SetActive(false);
    CurrentCheckpoint->CheckpointActivated.Unsubscribe(this);
}

void CheckpointController::SetCurrentCheckpoint(Checkpoint* checkpoint) {
    leaveCurrent();
    CurrentCheckpoint = checkpoint;
    if (!checkpoint) return;
    checkpoint->CheckpointActivated.Subscribe(this, [this] { CheckpointActivated(); });
    if (Arrow) Arrow->Target = checkpoint->transform();
    checkpoint->gameObject()->SetActive(true);
}

void CheckpointController::CheckpointActivated() {
    CheckpointId += 1;
    if (CheckpointId < static_cast<int32_t>(CheckpointsList.size())) {
        SetCurrentCheckpoint(CheckpointsList[CheckpointId]);
        return;
    }
    leaveCurrent();
    if (Arrow) Arrow->gameObject()->SetActive(false);
}

CW_REFLECT(CheckpointController, "CheckpointController") {
    r.field("CheckpointsList", &CheckpointController::CheckpointsList)
        .field("Arrow", &CheckpointController::Arrow)
        .field("CurrentCheckpoint", &CheckpointController::CurrentCheckpoint)
        .field("CheckpointId", &CheckpointController::CheckpointId);
    r.op("CheckpointActivated", &CheckpointController::CheckpointActivated);
}
