#pragma once

#include "platform/core/component.h"

// A plain hook: a "PickAble" object that bumps into it is taken for good, riding on the hook.
class Hook : public cw::Behaviour {
    CW_COMPONENT(Hook, cw::Behaviour)
public:
    void OnCollisionEnter(const cw::Collision& collision) override;
};
