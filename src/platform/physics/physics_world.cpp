#include "platform/physics/physics_world.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/bullet_parts.h"
#include "platform/physics/contact_tracker.h"

namespace cw {

using namespace physics_detail;

namespace physics_detail {
namespace {
struct Side {
    const BodyState* body = nullptr;
    bool trigger = false;
    bool dynamic = false;
    bool known = false;
};

Side sideOf(const btCollisionObject* o) {
    Side s;
    if (o->getUserIndex() == kBodyObject) {
        auto* b = static_cast<const BodyState*>(o->getUserPointer());
        s = {b, false, b->dynamic(), true};
    } else if (o->getUserIndex() == kColliderObject) {
        auto* c = static_cast<const ColliderState*>(o->getUserPointer());
        s = {c->home, c->trigger, false, true};
    }
    return s;
}
}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
        return false;
    const Side a = sideOf(static_cast<btCollisionObject*>(p0->m_clientObject));
    const Side b = sideOf(static_cast<btCollisionObject*>(p1->m_clientObject));
    if (!a.known || !b.known) return true;  // objects that packages added on their own
    if (a.body && a.body == b.body) return false;
    if (a.trigger || b.trigger) return a.body || b.body;
    return a.dynamic || b.dynamic;
}
}  // namespace physics_detail

PhysicsWorld::PhysicsWorld(World& world)
    : world_(world),
      bt_(std::make_unique<BulletParts>()),
      contacts_(std::make_unique<ContactTracker>()) {}

PhysicsWorld::~PhysicsWorld() {
    // Bullet's world touches every object still in it when it goes, so empty it first.
    for (auto& j : joints_)
        if (j->constraint) bt_->world.removeConstraint(j->constraint.get());
    for (auto& c : colliders_)
        if (c->object) bt_->world.removeRigidBody(c->object.get());
    for (auto& b : bodies_) bt_->world.removeRigidBody(b->body.get());
    for (auto& j : joints_) j->joint->state_ = nullptr;
    for (auto& c : colliders_) c->collider->state_ = nullptr;
    for (auto& b : bodies_) b->rb->state_ = nullptr;
    joints_.clear();
    colliders_.clear();
    deadColliders_.clear();
    bodies_.clear();
}

btDiscreteDynamicsWorld& PhysicsWorld::bullet() { return bt_->world; }

Vec3 PhysicsWorld::gravity() const { return FromBullet(bt_->world.getGravity()); }

void PhysicsWorld::setGravity(const Vec3& g) {
    bt_->world.setGravity(ToBullet(g));
    for (auto& b : bodies_) b->mass = -1;  // re-applied at the next sync
}

btRigidBody* PhysicsWorld::BulletBody(const Rigidbody& body) const {
    return body.state_ ? body.state_->body.get() : nullptr;
}

void PhysicsWorld::AddListener(PhysicsListener* listener) {
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void PhysicsWorld::RemoveListener(PhysicsListener* listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

void PhysicsWorld::OnComponentDestroyed(Component& component) {
    if (auto* rb = dynamic_cast<Rigidbody*>(&component)) RemoveBody(*rb);
    else if (auto* c = dynamic_cast<Collider*>(&component)) RemoveCollider(*c);
    else if (auto* j = dynamic_cast<CharacterJoint*>(&component)) RemoveJoint(*j);
}

void PhysicsWorld::FixedStep(float dt) {
    Sync();
    const std::vector<PhysicsListener*> listeners = listeners_;
    for (PhysicsListener* l : listeners)
        if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end())
            l->BeforePhysicsStep(dt);
    bt_->world.stepSimulation(dt, 0, dt);
    for (PhysicsListener* l : listeners)
        if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end())
            l->AfterPhysicsStep(dt);
    writeBack();
    contacts_->Collect(bt_->dispatcher);
    dispatching_ = true;
    contacts_->Dispatch();
    dispatching_ = false;
    freeDeferred();
}

void PhysicsWorld::writeBack() {
    for (auto& bp : bodies_) {
        BodyState& b = *bp;
        if (!b.dynamic() || !b.body->isActive()) continue;
        const btTransform& t = b.body->getWorldTransform();
        Transform* tr = b.rb->transform();
        tr->setPositionAndRotation(FromBullet(t.getOrigin()), FromBullet(t.getRotation()));
        b.version = tr->version();
        for (ColliderState* c : b.solids) c->version = c->collider->transform()->version();
    }
}

void PhysicsWorld::freeDeferred() {
    if (!dispatching_) deadColliders_.clear();
}

namespace {
struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, int mask, bool triggers)
        : ClosestRayResultCallback(from, to), layerMask(mask), hitTriggers(triggers) {}
    int layerMask;
    bool hitTriggers;
    ColliderState* hit = nullptr;

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderState* c = nullptr;
        const btCollisionObject* o = r.m_collisionObject;
        if (o->getUserIndex() == kColliderObject) {
            c = static_cast<ColliderState*>(o->getUserPointer());
        } else if (o->getUserIndex() == kBodyObject) {
            auto* b = static_cast<BodyState*>(o->getUserPointer());
            if (child >= 0 && child < static_cast<int>(b->solids.size()))
                c = b->solids[static_cast<size_t>(child)];
            else if (b->solids.size() == 1) c = b->solids[0];
        }
        if (!c || !c->alive) return m_closestHitFraction;
        if (c->trigger && !hitTriggers) return m_closestHitFraction;
        if (!(layerMask & (1 << (c->collider->gameObject()->layer() & 31))))
            return m_closestHitFraction;
        if (r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
        hit = c;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    }
};
}  // namespace

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                           RaycastHit& hit, int layerMask, bool hitTriggers) {
    const float len = glm::length(direction);
    if (len <= 0 || maxDistance <= 0) return false;
    const Vec3 dir = direction / len;
    const btVector3 from = ToBullet(origin), to = ToBullet(origin + dir * maxDistance);
    RayCallback cb(from, to, layerMask, hitTriggers);
    bt_->world.rayTest(from, to, cb);
    if (!cb.hit) return false;
    hit.collider = cb.hit->collider;
    hit.rigidbody = cb.hit->home ? cb.hit->home->rb : nullptr;
    hit.point = FromBullet(cb.m_hitPointWorld);
    hit.normal = FromBullet(cb.m_hitNormalWorld);
    hit.distance = cb.m_closestHitFraction * maxDistance;
    return true;
}

Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }
GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }

namespace {
// The collider behind one side of a contact point: a collider's own object, or the child of a
// body's compound that the point lies on.
const ColliderState* colliderAt(const btCollisionObject* o, int childIndex) {
    if (o->getUserIndex() == kColliderObject)
        return static_cast<const ColliderState*>(o->getUserPointer());
    if (o->getUserIndex() != kBodyObject) return nullptr;
    const auto* b = static_cast<const BodyState*>(o->getUserPointer());
    if (childIndex >= 0 && childIndex < static_cast<int>(b->solids.size()))
        return b->solids[static_cast<size_t>(childIndex)];
    return b->solids.size() == 1 ? b->solids[0] : nullptr;
}
}  // namespace

float PhysicsWorld::DeepestContact(const Collider& collider) const {
    const ColliderState* self = collider.state_;
    if (!self || self->trigger) return 0;
    float deepest = 0;
    btDispatcher& dispatcher = bt_->dispatcher;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        for (int p = 0; p < m->getNumContacts(); ++p) {
            const btManifoldPoint& pt = m->getContactPoint(p);
            const ColliderState* a = colliderAt(m->getBody0(), pt.m_index0);
            const ColliderState* b = colliderAt(m->getBody1(), pt.m_index1);
            if (!a || !b || a->trigger || b->trigger || (a != self && b != self)) continue;
            deepest = std::max(deepest, -pt.getDistance());
        }
    }
    return deepest;
}

}  // namespace cw
