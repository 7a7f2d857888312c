#pragma once

#include <vector>

#include "platform/core/component.h"

// Tells the drawing camera where the job goes next, so its view keeps that spot in the picture
// beside the machine. The job's targets are listed in the order they come up; the current one
// is the first that is showing (active) and still takes a load: a delivery zone that has taken
// one, or a zone whose trigger is off, is passed over.
class CameraTarget : public cw::Behaviour {
    CW_COMPONENT(CameraTarget, cw::Behaviour)
public:
    std::vector<cw::GameObject*> targets;
    cw::GameObject* current = nullptr;  // the target framed now, null when none is left

    void Update() override;
};
