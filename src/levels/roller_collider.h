#pragma once

#include "platform/core/component.h"

// On the road roller's trigger volume: a gravel patch it passes over is flattened. The poured
// cement (the patch's first child) is pressed flat over 1 s, then hidden, and the patch's own
// finished surface is shown, whether cement was poured on it or not.
class RollerCollider : public cw::Behaviour {
    CW_COMPONENT(RollerCollider, cw::Behaviour)
public:
    static constexpr float kFlatScaleY = 0.006496213f;
    static constexpr float kFlattenSeconds = 1;

    void OnTriggerEnter(cw::Collider& other) override;
};
