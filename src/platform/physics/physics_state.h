#pragma once

// Bookkeeping that ties components to their Bullet objects.
// Engine-internal: a part of the physics package.

#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/character_joint.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace cw::physics_detail {

struct ColliderState;

// What a Bullet object stands for; read back from its user index.
enum ObjectKind : int { kNone = 0, kBodyObject = 1, kColliderObject = 2 };

// Feeds a kinematic body's target pose to Bullet, which derives its velocity from the move.
struct TargetMotion : btMotionState {
    btTransform target = btTransform::getIdentity();
    void getWorldTransform(btTransform& t) const override { t = target; }
    void setWorldTransform(const btTransform&) override {}
};

struct BodyState {
    Rigidbody* rb = nullptr;
    TargetMotion motion;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCollisionShape>
        shape;  // compound of the solids or empty; null when the body uses its one solid's shape
    std::vector<ColliderState*> solids;    // compound children, in child order
    std::vector<ColliderState*> triggers;  // trigger volumes riding on this body
    unsigned long long version = 0;        // transform version last seen or written
    Vec3 stepStartVelocity{0.0f};          // for the impact speed of contacts begun in a step
    bool shapeDirty = true;
    // Settings as last given to Bullet.
    bool kinematic = false;
    float mass = -1, drag = -1, angularDrag = -1;
    int constraints = -1;
    Vec3 inertia{-1.0f};
    bool gravity = true;
    bool dynamic() const { return !kinematic; }
};

struct ColliderState {
    Collider* collider = nullptr;
    unsigned serial = 0;  // creation order, for a stable event order
    std::unique_ptr<btCollisionShape> shape;
    TargetMotion motion;
    std::unique_ptr<btRigidBody> object;  // own object: static solids and every trigger
    BodyState* home = nullptr;
    Collider::ShapeParams params{};
    Vec3 scale{1.0f};
    bool trigger = false;
    bool alive = true;
    unsigned long long version = 0;
    btTransform local = btTransform::getIdentity();  // pose relative to the home body
    int childIndex = -1;
    bool dynamicHome() const { return home && home->dynamic(); }
};

struct JointState {
    CharacterJoint* joint = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
    BodyState* a = nullptr;
    BodyState* b = nullptr;
    Rigidbody* builtFor = nullptr;  // connectedBody when the constraint was made
    bool built = false;
};

}  // namespace cw::physics_detail
