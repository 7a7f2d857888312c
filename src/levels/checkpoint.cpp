#include "levels/checkpoint.h"

#include "platform/core/log.h"

void Checkpoint::OnTriggerEnter(cw::Collider&) {
    cw::Log::Write("Activate");
    if (CheckpointActivated.count() > 0) CheckpointActivated.Raise();
}

CW_REFLECT(Checkpoint, "Checkpoint") {}
