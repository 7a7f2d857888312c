#pragma once

// The Bullet objects behind one PhysicsWorld. Internal to the physics package.

#include <btBulletDynamicsCommon.h>

#include "platform/physics/physics_state.h"

namespace cw::physics_detail {

// Decides which pairs Bullet examines at all: never two colliders of one body; a trigger pair
// only when one side has a body; a solid pair only when one side is a dynamic body.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

struct BulletParts {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;

    BulletParts() {
        world.setGravity(btVector3(0, -9.81f, 0));
        // Static objects are re-boxed by hand when code moves them.
        world.setForceUpdateAllAabbs(false);
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    }
};

}  // namespace cw::physics_detail
