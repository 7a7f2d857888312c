#pragma once

#include "platform/core/fwd.h"

namespace cw {

// Packages built on the physics world (rope, vehicles) hook into its step through this.
class PhysicsListener {
public:
    virtual ~PhysicsListener() = default;
    // After bodies have been synced from their transforms, before the simulation step.
    virtual void BeforePhysicsStep(float /*dt*/) {}
    // After the simulation step, before dynamic poses are written back to transforms; a
    // listener may still move Bullet bodies here.
    virtual void AfterPhysicsStep(float /*dt*/) {}
    // The Bullet body of `body` is about to be freed (removed, rebuilt or deactivated):
    // drop every Bullet object that points at it.
    virtual void OnBodyRemoving(Rigidbody& /*body*/) {}
};

}  // namespace cw
