#pragma once

#include "platform/core/component.h"

// Keeps a probe marker at a reference point, every physics step.
class RaycastChecking : public cw::Behaviour {
    CW_COMPONENT(RaycastChecking, cw::Behaviour)
public:
    cw::GameObject* raypos = nullptr;
    cw::Transform* temp = nullptr;

    void FixedUpdate() override;
};
