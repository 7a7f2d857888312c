#pragma once

#include "platform/core/component.h"

// Turns its object to look at a target after every frame's updates: gradually by a share of
// the remaining turn that grows with frame time, or at once.
class LookAtTargetController : public cw::Behaviour {
    CW_COMPONENT(LookAtTargetController, cw::Behaviour)
public:
    cw::Transform* Target = nullptr;
    bool smooth = true;
    float damping = 6;

    void LateUpdate() override;
};
