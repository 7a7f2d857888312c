#pragma once

// The Bullet objects behind one PhysicsWorld.
// Engine-internal: a part of the physics package.

#include <btBulletDynamicsCommon.h>

#include "platform/physics/physics_state.h"

namespace cw::physics_detail {

// Decides which pairs Bullet examines at all: never two colliders of one body; a trigger pair
// only when one side has a body; a solid pair only when one side is a dynamic body.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

// Bullet's default pools hold 4096 contact manifolds and as many pair algorithms, 4 MB touched
// up front; a level keeps a few dozen at most. Past the pools Bullet allocates from the heap,
// so a busier scene works the same.
inline btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

// Bullet's world, but a step leaves sleeping bodies alone where Bullet would still damp and
// predict each of them: a sleeping body has no velocity (Bullet zeroes it as its island falls
// asleep, and whatever sets one wakes the body first), and the pose it predicts is not read
// until the body is awake, when it is predicted again, so the step's outcome is the same and a
// yard of resting loads costs next to nothing.
class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void predictUnconstraintMotion(btScalar timeStep) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (body->isStaticOrKinematicObject() || body->getActivationState() == ISLAND_SLEEPING)
                continue;
            body->applyDamping(timeStep);
            body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
        }
    }
};

struct BulletParts {
    btDefaultCollisionConfiguration config{PoolSizes()};
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    DynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;

    BulletParts() {
        world.setGravity(btVector3(0, -9.81f, 0));
        // Static objects are re-boxed by hand when code moves them.
        world.setForceUpdateAllAabbs(false);
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    }
};

}  // namespace cw::physics_detail
