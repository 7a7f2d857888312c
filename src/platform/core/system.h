#pragma once

#include "platform/core/fwd.h"

namespace cw {

// A world-wide service that takes part in the frame (physics, tweens, UI). Created on first use
// through World::GetSystem<T>(); runs in ascending `order`.
class System {
public:
    virtual ~System() = default;
    virtual int order() const { return 0; }
    // One fixed step of `dt` seconds, after every FixedUpdate of that step.
    virtual void FixedStep(float /*dt*/) {}
    // After every Update of the frame.
    virtual void Update() {}
    // After every LateUpdate of the frame.
    virtual void LateUpdate() {}
    // An object is about to be freed: drop every pointer to it or its components.
    virtual void OnObjectDestroyed(GameObject& /*object*/) {}
    virtual void OnComponentDestroyed(Component& /*component*/) {}
};

}  // namespace cw
