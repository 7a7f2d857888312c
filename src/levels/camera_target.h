#pragma once

#include <vector>

#include "platform/core/component.h"

// Tells the drawing camera where the job goes next, so its view keeps that spot in the picture
// beside the machine. The job's targets are listed in the order they come up; the current one
// is the first that is showing (active) and still open. Passed over are: a delivery zone that has
// taken its load, a zone whose trigger is off, a route point the truck has reached, a parking
// bay or run start whose machine has handed over, a gravel patch that shows its cement or is
// finished (the pour) and a part of a gravel patch once the patch is finished (the roller's run).
class CameraTarget : public cw::Behaviour {
    CW_COMPONENT(CameraTarget, cw::Behaviour)
public:
    std::vector<cw::GameObject*> targets;
    cw::GameObject* current = nullptr;  // the target framed now, null when none is left

    void Update() override;
};
