#include "machines/train/train_controller.h"

#include "machines/machine_input.h"
#include "platform/core/game_object.h"
#include "platform/path/path_mover.h"

void TrainController::LateUpdate() {
    inpVal = static_cast<float>(machine_input::ReadAxisState("TrainAcc"));
    cw::PathMover* mover = gameObject()->GetComponent<cw::PathMover>();
    if (!mover) return;
    mover->SetSpeed(inpVal == 1 ? kRunSpeed : 0);
}

CW_REFLECT(TrainController, "TrainController") { r.field("inpVal", &TrainController::inpVal); }
