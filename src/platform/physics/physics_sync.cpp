// Bringing the scene into Bullet: bodies, colliders and joints joining, leaving and changing.

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/bullet_parts.h"
#include "platform/physics/contact_tracker.h"
#include "platform/physics/physics_world.h"

namespace cw {

using namespace physics_detail;

namespace {
constexpr short kGroup = 1;
constexpr short kMask = -1;
constexpr float kTeleportDistance = 1.0f;  // metres in one step (50 m/s at 50 Hz)
constexpr float kTeleportAngle = 0.8f;     // radians in one step

btTransform worldPoseOf(const Transform& t) { return ToBullet(t.position(), t.rotation()); }

// The collider's shape frame in world space: the object's pose moved by the scaled centre.
btTransform colliderPose(const Collider& c) {
    const Transform& t = *c.transform();
    return ToBullet(t.TransformPoint(c.center), t.rotation());
}

float bulletDamping(float unityStyleDrag) {
    return std::clamp(1.0f - std::exp(-std::max(0.0f, unityStyleDrag)), 0.0f, 1.0f);
}

btVector3 freeAxes(int mask, int firstBit) {
    return btVector3((mask & (firstBit << 0)) ? 0.0f : 1.0f, (mask & (firstBit << 1)) ? 0.0f : 1.0f,
                     (mask & (firstBit << 2)) ? 0.0f : 1.0f);
}

bool isIdentity(const btTransform& t) {
    return t.getOrigin().length2() < 1e-12f && std::abs(std::abs(t.getRotation().w()) - 1) < 1e-7f;
}

bool sameScale(const Vec3& a, const Vec3& b) {
    return glm::all(glm::lessThan(glm::abs(a - b), Vec3(1e-5f)));
}
}  // namespace

// ---------------------------------------------------------------- bodies

void PhysicsWorld::AddBody(Rigidbody& rb) {
    if (rb.state_ || rb.destroyed()) return;
    auto state = std::make_unique<BodyState>();
    BodyState& b = *state;
    b.rb = &rb;
    b.motion.target = worldPoseOf(*rb.transform());
    b.shape = std::make_unique<btEmptyShape>();
    btRigidBody::btRigidBodyConstructionInfo info(1, &b.motion, b.shape.get());
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserIndex(kBodyObject);
    b.body->setUserPointer(&b);
    b.body->setLinearVelocity(ToBullet(rb.velocity_));
    b.body->setAngularVelocity(ToBullet(rb.angularVelocity_));
    b.kinematic = rb.isKinematic;
    b.version = rb.transform()->version();
    rb.state_ = &b;
    bodies_.push_back(std::move(state));
    rebuildBodyShape(b);
    topologyDirty_ = true;
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
    BodyState* b = rb.state_;
    if (!b) return;
    const std::vector<PhysicsListener*> listeners = listeners_;
    for (PhysicsListener* l : listeners) l->OnBodyRemoving(rb);
    dropJointsOf(*b);
    rb.velocity_ = FromBullet(b->body->getLinearVelocity());
    rb.angularVelocity_ = FromBullet(b->body->getAngularVelocity());
    bt_->world.removeRigidBody(b->body.get());
    for (ColliderState* c : b->solids) {
        c->home = nullptr;
        c->childIndex = -1;
        c->version = 0;  // re-homed at the next sync
    }
    for (ColliderState* c : b->triggers) {
        if (c->object) bt_->world.removeRigidBody(c->object.get());
        c->object.reset();
        c->home = nullptr;
        c->version = 0;
    }
    rb.state_ = nullptr;
    bodies_.erase(std::remove_if(bodies_.begin(), bodies_.end(),
                                 [b](const std::unique_ptr<BodyState>& p) { return p.get() == b; }),
                  bodies_.end());
    topologyDirty_ = true;
}

void PhysicsWorld::rebuildBodyShape(BodyState& b) {
    if (b.body->isInWorld()) bt_->world.removeRigidBody(b.body.get());
    std::unique_ptr<btCollisionShape> shape;
    btCollisionShape* active = nullptr;
    if (b.solids.empty()) {
        shape = std::make_unique<btEmptyShape>();
    } else if (b.solids.size() == 1 && isIdentity(b.solids[0]->local)) {
        // The common case of one collider on the body's own object: no compound, which keeps
        // Bullet on its direct shape-pair algorithms.
        active = b.solids[0]->shape.get();
        b.solids[0]->childIndex = 0;
    } else {
        auto compound = std::make_unique<btCompoundShape>(b.solids.size() > 8,
                                                          static_cast<int>(b.solids.size()));
        for (size_t i = 0; i < b.solids.size(); ++i) {
            compound->addChildShape(b.solids[i]->local, b.solids[i]->shape.get());
            b.solids[i]->childIndex = static_cast<int>(i);
        }
        shape = std::move(compound);
    }
    b.body->setCollisionShape(active ? active : shape.get());
    b.shape = std::move(shape);
    configureBody(b);
    bt_->world.addRigidBody(b.body.get(), kGroup, kMask);
    b.body->forceActivationState(b.kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    b.body->activate(true);
    b.shapeDirty = false;
}

void PhysicsWorld::configureBody(BodyState& b) {
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    b.kinematic = rb.isKinematic;
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (b.kinematic) {
        body.setMassProps(0, btVector3(0, 0, 0));
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        const float mass = std::max(rb.mass, 1e-4f);
        btVector3 inertia(0, 0, 0);
        if (b.solids.empty()) {
            inertia.setValue(0.1f * mass, 0.1f * mass, 0.1f * mass);  // a half-metre ball
        } else {
            body.getCollisionShape()->calculateLocalInertia(mass, inertia);
        }
        body.setMassProps(mass, inertia);
    }
    body.setCollisionFlags(flags);
    body.setLinearFactor(freeAxes(rb.constraints, RigidbodyConstraints::FreezePositionX));
    body.setAngularFactor(freeAxes(rb.constraints, RigidbodyConstraints::FreezeRotationX));
    body.setDamping(bulletDamping(rb.drag), bulletDamping(rb.angularDrag));
    if (rb.useGravity) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(bt_->world.getGravity());
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    body.updateInertiaTensor();
    b.mass = rb.mass;
    b.drag = rb.drag;
    b.angularDrag = rb.angularDrag;
    b.constraints = rb.constraints;
    b.gravity = rb.useGravity;
}

void PhysicsWorld::syncBody(BodyState& b) {
    Rigidbody& rb = *b.rb;
    if (b.shapeDirty || rb.isKinematic != b.kinematic) {
        rebuildBodyShape(b);
    } else if (rb.mass != b.mass || rb.drag != b.drag || rb.angularDrag != b.angularDrag ||
               rb.constraints != b.constraints || rb.useGravity != b.gravity) {
        configureBody(b);
        b.body->activate(true);
    }
    Transform* tr = rb.transform();
    const unsigned long long v = tr->version();
    if (v != b.version) {
        const btTransform pose = worldPoseOf(*tr);
        b.motion.target = pose;
        if (b.kinematic) {
            // A kinematic body sweeps to where code put it, pushing what is in the way, unless
            // the jump is too big for any machine to make in one step: that is a teleport.
            const btTransform& from = b.body->getWorldTransform();
            const bool jump =
                (pose.getOrigin() - from.getOrigin()).length() > kTeleportDistance ||
                pose.getRotation().angleShortestPath(from.getRotation()) > kTeleportAngle;
            if (jump) {
                b.body->setWorldTransform(pose);
                b.body->setInterpolationWorldTransform(pose);
                bt_->world.updateSingleAabb(b.body.get());
            }
        } else {
            // Placed by code: move there, keeping its velocity.
            b.body->setWorldTransform(pose);
            b.body->setInterpolationWorldTransform(pose);
            b.body->activate(true);
            bt_->world.updateSingleAabb(b.body.get());
        }
        b.version = v;
    }
    applyPending(b);
    b.stepStartVelocity = FromBullet(b.body->getLinearVelocity());
}

void PhysicsWorld::applyPending(BodyState& b) {
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    const bool any = rb.pendingForce_ != Vec3(0.0f) || rb.pendingTorque_ != Vec3(0.0f) ||
                     rb.pendingVelocityChange_ != Vec3(0.0f) ||
                     rb.pendingAngularChange_ != Vec3(0.0f);
    if (!any) return;
    if (!b.kinematic) {
        body.applyCentralForce(ToBullet(rb.pendingForce_));
        body.applyTorque(ToBullet(rb.pendingTorque_));
        body.setLinearVelocity(body.getLinearVelocity() +
                               ToBullet(rb.pendingVelocityChange_) * body.getLinearFactor());
        body.setAngularVelocity(body.getAngularVelocity() +
                                ToBullet(rb.pendingAngularChange_) * body.getAngularFactor());
        body.activate(true);
    }
    rb.pendingForce_ = rb.pendingTorque_ = rb.pendingVelocityChange_ = rb.pendingAngularChange_ =
        Vec3(0.0f);
}

void PhysicsWorld::WakeUp(Rigidbody& rb) {
    if (rb.state_) rb.state_->body->activate(true);
}

void PhysicsWorld::PushVelocity(Rigidbody& rb) {
    if (!rb.state_ || rb.state_->kinematic) return;
    rb.state_->body->setLinearVelocity(ToBullet(rb.velocity_));
    rb.state_->body->setAngularVelocity(ToBullet(rb.angularVelocity_));
    rb.state_->body->activate(true);
}

void PhysicsWorld::Teleport(Rigidbody& rb) {
    if (rb.state_) rb.state_->version = 0;
}

// ---------------------------------------------------------------- colliders

void PhysicsWorld::AddCollider(Collider& c) {
    if (c.state_ || c.destroyed()) return;
    auto state = std::make_unique<ColliderState>();
    state->collider = &c;
    state->serial = nextSerial_++;
    c.state_ = state.get();
    colliders_.push_back(std::move(state));
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    ColliderState* s = c.state_;
    if (!s) return;
    contacts_->Forget(s);
    BodyState* home = s->home;
    const bool wasSolidChild = home && s->childIndex >= 0;
    detachFromHome(*s);
    if (wasSolidChild) rebuildBodyShape(*home);
    s->alive = false;
    c.state_ = nullptr;
    auto it = std::find_if(colliders_.begin(), colliders_.end(),
                           [s](const std::unique_ptr<ColliderState>& p) { return p.get() == s; });
    deadColliders_.push_back(std::move(*it));
    colliders_.erase(it);
    freeDeferred();
}

BodyState* PhysicsWorld::homeFor(Collider& c) const {
    for (const Transform* t = c.transform(); t; t = t->parent()) {
        Rigidbody* rb = t->gameObject()->GetComponent<Rigidbody>();
        if (rb && rb->state_) return rb->state_;
    }
    return nullptr;
}

void PhysicsWorld::detachFromHome(ColliderState& c) {
    if (BodyState* h = c.home) {
        auto& solids = h->solids;
        if (auto it = std::find(solids.begin(), solids.end(), &c); it != solids.end()) {
            solids.erase(it);
            h->shapeDirty = true;
        }
        auto& triggers = h->triggers;
        triggers.erase(std::remove(triggers.begin(), triggers.end(), &c), triggers.end());
    }
    if (c.object) {
        bt_->world.removeRigidBody(c.object.get());
        c.object.reset();
    }
    c.home = nullptr;
    c.childIndex = -1;
}

void PhysicsWorld::placeOwnObject(ColliderState& c) {
    const btTransform pose = colliderPose(*c.collider);
    c.motion.target = pose;
    if (!c.home) {
        c.object->setWorldTransform(pose);
        c.object->setInterpolationWorldTransform(pose);
        bt_->world.updateSingleAabb(c.object.get());
    }
}

void PhysicsWorld::syncCollider(ColliderState& c) {
    Collider& col = *c.collider;
    Transform* tr = col.transform();
    const unsigned long long v = tr->version();
    const bool moved = v != c.version || topologyDirty_ || !c.shape;
    BodyState* home = moved ? homeFor(col) : c.home;
    const Vec3 scale = moved ? glm::abs(tr->lossyScale()) : c.scale;
    const Collider::ShapeParams params = col.shapeParams();
    const bool reshape =
        !c.shape || params != c.params || col.isTrigger != c.trigger || !sameScale(scale, c.scale);
    c.version = v;
    if (!reshape && home == c.home) {
        if (!moved) return;
        if (c.object) {
            placeOwnObject(c);
        } else if (c.home) {
            const btTransform local =
                worldPoseOf(*c.home->rb->transform()).inverse() * colliderPose(col);
            c.local = local;
            btCollisionShape* shape = c.home->body->getCollisionShape();
            if (shape->isCompound())
                static_cast<btCompoundShape*>(shape)->updateChildTransform(c.childIndex, local,
                                                                           true);
            else if (!isIdentity(local))
                c.home->shapeDirty = true;  // off the body's origin: needs a compound
        }
        return;
    }
    detachFromHome(c);
    if (reshape) {
        // A compound may still point at the old shape until its body is rebuilt this sync.
        if (c.shape) retiredShapes_.push_back(std::move(c.shape));
        c.shape = col.CreateShape(scale);
        c.shape->setUserPointer(&c);
        c.params = params;
        c.trigger = col.isTrigger;
        c.scale = scale;
    }
    c.home = home;
    if (home && !c.trigger) {
        c.local = worldPoseOf(*home->rb->transform()).inverse() * colliderPose(col);
        home->solids.push_back(&c);
        home->shapeDirty = true;
        return;
    }
    // Static colliders and trigger volumes are objects of their own.
    c.motion.target = colliderPose(col);
    btRigidBody::btRigidBodyConstructionInfo info(0, &c.motion, c.shape.get());
    c.object = std::make_unique<btRigidBody>(info);
    c.object->setUserIndex(kColliderObject);
    c.object->setUserPointer(&c);
    int flags = c.object->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT;
    flags |= home ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    c.object->setCollisionFlags(flags);
    bt_->world.addRigidBody(c.object.get(), kGroup, kMask);
    if (home) {
        home->triggers.push_back(&c);
        c.object->forceActivationState(DISABLE_DEACTIVATION);
    }
}

// ---------------------------------------------------------------- joints

void PhysicsWorld::AddJoint(CharacterJoint& j) {
    if (j.state_ || j.destroyed()) return;
    auto state = std::make_unique<JointState>();
    state->joint = &j;
    j.state_ = state.get();
    joints_.push_back(std::move(state));
}

void PhysicsWorld::RemoveJoint(CharacterJoint& j) {
    JointState* s = j.state_;
    if (!s) return;
    if (s->constraint) bt_->world.removeConstraint(s->constraint.get());
    if (s->a) s->a->body->activate(true);
    if (s->b) s->b->body->activate(true);
    j.state_ = nullptr;
    joints_.erase(
        std::remove_if(joints_.begin(), joints_.end(),
                       [s](const std::unique_ptr<JointState>& p) { return p.get() == s; }),
        joints_.end());
}

void PhysicsWorld::dropJointsOf(BodyState& b) {
    for (auto& j : joints_) {
        if (j->a != &b && j->b != &b) continue;
        if (j->constraint) bt_->world.removeConstraint(j->constraint.get());
        j->constraint.reset();
        j->a = j->b = nullptr;
        j->built = false;
    }
}

void PhysicsWorld::syncJoint(JointState& j) {
    CharacterJoint& joint = *j.joint;
    Rigidbody* own = joint.GetComponent<Rigidbody>();
    BodyState* a = own ? own->state_ : nullptr;
    Rigidbody* connected =
        joint.connectedBody && !joint.connectedBody->destroyed() ? joint.connectedBody : nullptr;
    BodyState* b = connected ? connected->state_ : nullptr;
    if (j.built && (j.a != a || j.b != b || j.builtFor != joint.connectedBody)) {
        if (j.constraint) bt_->world.removeConstraint(j.constraint.get());
        j.constraint.reset();
        if (j.a) j.a->body->activate(true);
        j.built = false;
    }
    if (j.built || !a || (connected && !b) || a == b) return;

    // Joint frame: origin at the anchor, x along the twist axis, y along the swing axis.
    const Transform& t = *joint.transform();
    const btTransform bodyPose = worldPoseOf(*own->transform());
    Vec3 x = glm::length(joint.axis) > 0 ? glm::normalize(joint.axis) : Vec3(1, 0, 0);
    Vec3 y = joint.swingAxis - x * glm::dot(joint.swingAxis, x);
    if (glm::length(y) < 1e-4f)
        y = std::abs(x.y) < 0.9f ? Vec3(0, 1, 0) - x * x.y : Vec3(1, 0, 0) - x * x.x;
    y = glm::normalize(y);
    const Vec3 z = glm::cross(x, y);
    const Quat localRot = glm::quat_cast(glm::mat3(x, y, z));
    const btTransform jointWorld =
        ToBullet(t.TransformPoint(joint.anchor), t.rotation() * localRot);
    const btTransform frameA = bodyPose.inverse() * jointWorld;
    // Each angle is held within its own range about the frame's axes: twist about x from low to
    // high, swing about y and z. (A cone-twist constraint gives the twist one symmetric range and
    // lets its swing limits yield under a hook that is driven from outside the solver.)
    std::unique_ptr<btGeneric6DofSpring2Constraint> c;
    if (b) {
        const btTransform frameB = worldPoseOf(*connected->transform()).inverse() * jointWorld;
        c = std::make_unique<btGeneric6DofSpring2Constraint>(*a->body, *b->body, frameA, frameB);
    } else {
        // Held to the world where the joint is now (Bullet's one-body form would pin it at the
        // origin).
        c = std::make_unique<btGeneric6DofSpring2Constraint>(
            *a->body, btTypedConstraint::getFixedBody(), frameA, jointWorld);
    }
    c->setLinearLowerLimit(btVector3(0, 0, 0));
    c->setLinearUpperLimit(btVector3(0, 0, 0));
    // A range as wide as the axis can turn is no limit (Bullet's free axis: lower above upper).
    // The middle angle of the x-y-z decomposition spans only a quarter turn either way.
    auto limit = [&c](int axis, float low, float high, float widest) {
        if (high - low >= 2 * widest - 1e-3f) {
            c->setLimit(3 + axis, 1, 0);
        } else {
            c->setLimit(3 + axis, glm::radians(std::max(low, -widest)),
                        glm::radians(std::min(high, widest)));
        }
    };
    const float swing1 = std::max(joint.swing1Limit, 0.0f);
    const float swing2 = std::max(joint.swing2Limit, 0.0f);
    limit(0, std::min(joint.lowTwistLimit, joint.highTwistLimit),
          std::max(joint.lowTwistLimit, joint.highTwistLimit), 180);
    limit(1, -swing1, swing1, 90);
    limit(2, -swing2, swing2, 180);
    bt_->world.addConstraint(c.get(), !joint.enableCollision);
    if (b && !joint.enableCollision) {
        // The bodies stop colliding from now on, but contacts they made before (a hook that
        // touched its load is what forms this joint) would stay in their manifold and go on
        // being solved, pressing the two apart with a stale depth.
        btBroadphaseProxy* pa = a->body->getBroadphaseHandle();
        btBroadphaseProxy* pb = b->body->getBroadphaseHandle();
        btOverlappingPairCache* pairs = bt_->broadphase.getOverlappingPairCache();
        if (pa && pb)
            if (btBroadphasePair* pair = pairs->findPair(pa, pb))
                pairs->cleanOverlappingPair(*pair, &bt_->dispatcher);
    }
    a->body->activate(true);
    if (b) b->body->activate(true);
    j.constraint = std::move(c);
    j.a = a;
    j.b = b;
    j.builtFor = joint.connectedBody;
    j.built = true;
}

// ---------------------------------------------------------------- all together

void PhysicsWorld::Sync() {
    freeDeferred();
    // A body marked for destruction stops simulating at once, so its colliders re-home now.
    for (size_t i = 0; i < bodies_.size();) {
        Rigidbody* rb = bodies_[i]->rb;
        if (rb->destroyed()) {
            RemoveBody(*rb);
        } else {
            ++i;
        }
    }
    for (auto& c : colliders_) syncCollider(*c);
    for (auto& b : bodies_) syncBody(*b);
    retiredShapes_.clear();
    for (auto& j : joints_) syncJoint(*j);
    topologyDirty_ = false;
}

}  // namespace cw
