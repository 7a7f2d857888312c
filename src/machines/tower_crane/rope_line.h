#pragma once

#include "platform/core/component.h"

namespace cw {
class Rope;
}

// Draws a hoist rope: stretches this object (a thin cylinder along its local Y) from the
// rope's anchor to its end every frame.
class RopeLine : public cw::Behaviour {
    CW_COMPONENT(RopeLine, cw::Behaviour)
public:
    cw::Rope* rope = nullptr;
    float thickness = 0.06f;

    void LateUpdate() override;
};
