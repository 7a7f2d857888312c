#pragma once

#include "platform/core/component.h"

// A contact probe: logs whether the loader or something else touched it.
class PickObjects : public cw::Behaviour {
    CW_COMPONENT(PickObjects, cw::Behaviour)
public:
    void OnCollisionEnter(const cw::Collision& collision) override;
};
