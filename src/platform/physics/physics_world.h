#pragma once

#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/system.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_listener.h"

class btDiscreteDynamicsWorld;
class btRigidBody;
class btCollisionShape;

namespace cw {

class CharacterJoint;
namespace physics_detail {
struct BodyState;
struct ColliderState;
struct JointState;
struct BulletParts;
class ContactTracker;
}  // namespace physics_detail

// The rigid-body simulation of one world, on Bullet. Each fixed step it:
//  1. brings Bullet up to date with the scene: bodies, colliders and joints that joined or
//     left, field changes, and transforms moved by code (kinematic bodies follow them with
//     velocity, other bodies are placed there);
//  2. steps Bullet once by the fixed interval;
//  3. writes the poses of moving dynamic bodies back to their transforms;
//  4. sends trigger exits, trigger entries and collision entries, each kind sorted by the
//     colliders' creation order, to every enabled behaviour on the objects involved (the
//     collider's object and, when different, its body's object).
// Trigger events need a rigid body on at least one side; collision events need a dynamic one.
class PhysicsWorld : public System {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    int order() const override { return -100; }
    void FixedStep(float dt) override;
    void OnComponentDestroyed(Component& component) override;

    Vec3 gravity() const;
    void setGravity(const Vec3& g);

    // Nearest solid collider along a ray (triggers too when asked); layerMask tests object layers.
    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                 int layerMask = -1, bool hitTriggers = false);

    // --- for packages built on the simulation ---
    btDiscreteDynamicsWorld& bullet();
    // Brings the scene into Bullet now (normally done at the start of every step).
    void Sync();
    // The Bullet body of a simulated rigid body, or null.
    btRigidBody* BulletBody(const Rigidbody& body) const;
    void AddListener(PhysicsListener* listener);
    void RemoveListener(PhysicsListener* listener);

    // --- called by the components ---
    void AddBody(Rigidbody& rb);
    void RemoveBody(Rigidbody& rb);
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void AddJoint(CharacterJoint& j);
    void RemoveJoint(CharacterJoint& j);
    void WakeUp(Rigidbody& rb);
    // Applies velocity and pose changes made between steps.
    void PushVelocity(Rigidbody& rb);
    void Teleport(Rigidbody& rb);

    int bodyCount() const { return static_cast<int>(bodies_.size()); }
    // How far (metres) this collider reached into another solid collider at the last step, as
    // Bullet's contacts report it; 0 when it touches nothing. Trigger volumes do not count.
    float DeepestContact(const Collider& collider) const;

private:
    void syncBody(physics_detail::BodyState& b);
    void syncCollider(physics_detail::ColliderState& c);
    void rehome(physics_detail::ColliderState& c);
    void detachFromHome(physics_detail::ColliderState& c);
    void rebuildBodyShape(physics_detail::BodyState& b);
    void configureBody(physics_detail::BodyState& b);
    void placeOwnObject(physics_detail::ColliderState& c);
    void syncJoint(physics_detail::JointState& j);
    void dropJointsOf(physics_detail::BodyState& b);
    void applyPending(physics_detail::BodyState& b);
    void writeBack();
    void freeDeferred();
    physics_detail::BodyState* homeFor(Collider& c) const;

    World& world_;
    std::unique_ptr<physics_detail::BulletParts> bt_;
    std::vector<std::unique_ptr<physics_detail::BodyState>> bodies_;
    std::vector<std::unique_ptr<physics_detail::ColliderState>> colliders_;
    std::vector<std::unique_ptr<physics_detail::JointState>> joints_;
    std::vector<std::unique_ptr<physics_detail::ColliderState>> deadColliders_;
    std::vector<std::unique_ptr<btCollisionShape>> retiredShapes_;
    std::unique_ptr<physics_detail::ContactTracker> contacts_;
    std::vector<PhysicsListener*> listeners_;
    unsigned nextSerial_ = 1;
    bool topologyDirty_ = false;
    bool dispatching_ = false;
};

}  // namespace cw
