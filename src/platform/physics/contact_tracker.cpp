/*
 * Turns the contact manifolds left by a physics step into enter and exit events, then hands them
 * to behaviours. Collect reduces the manifolds to one Pair per two colliders, sorts them by key
 * and walks them against entered_, the sorted list kept from the previous call, to see what began
 * or ended. Dispatch then delivers the resulting events_ to both sides. Forget may run in between
 * when a collider leaves. Collect must not be called from a callback, because it clears the
 * events_ that Dispatch is walking.
 */
#include "platform/physics/contact_tracker.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "platform/core/game_object.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_state.h"

namespace cw::physics_detail {
namespace {
// Solid pairs count as touching from this separation on; Bullet keeps points a little beyond.
constexpr float kTouchDistance = 0.005f;

// A collider's own object names its collider directly, while a body stands for several solids and
// needs the child index to tell which was hit.
ColliderState* resolve(const btCollisionObject* o, int childIndex) {
    if (o->getUserIndex() == kColliderObject)
        return static_cast<ColliderState*>(o->getUserPointer());
    if (o->getUserIndex() != kBodyObject) return nullptr;
    auto* b = static_cast<BodyState*>(o->getUserPointer());
    if (childIndex >= 0 && childIndex < static_cast<int>(b->solids.size()))
        return b->solids[static_cast<size_t>(childIndex)];
    // With no usable index, a lone solid is the only candidate. With several the hit is ambiguous,
    // so null is returned and Collect skips the manifold.
    return b->solids.size() == 1 ? b->solids[0] : nullptr;
}

// Velocities from before the step, so a contact that begins reports the speed of impact.
Vec3 velocityOf(const ColliderState* c) {
    // A collider without a home body counts as standing still.
    return c->home ? c->home->stepStartVelocity : Vec3(0.0f);
}

// The first serial fills the high 32 bits, so sorting by key sorts by a, then b. Serials 3 and 7
// give 3 * 2^32 + 7 = 12884901895. Callers pass the lower serial first, or one pair would have two
// keys.
std::uint64_t keyOf(const ColliderState* a, const ColliderState* b) {
    return (static_cast<std::uint64_t>(a->serial) << 32) | b->serial;
}

// Calls f on the behaviours of the collider's own object, then on those of its body's object if
// that is a different one.
template <class F>
void forEachRecipient(ColliderState* self, F&& f) {
    GameObject* objects[2] = {self->collider->gameObject(), nullptr};
    if (self->home && self->home->rb->gameObject() != objects[0])
        objects[1] = self->home->rb->gameObject();
    for (GameObject* o : objects) {
        if (!o) continue;
        // Listed before the first call, because a callback may add components and so change the
        // list being walked.
        std::vector<Behaviour*> targets;
        for (const auto& c : o->components())
            if (c->isBehaviour()) targets.push_back(static_cast<Behaviour*>(c.get()));
        for (Behaviour* b : targets)
            if (!b->destroyed() && b->isActiveAndEnabled()) f(*b);
    }
}

Collision collisionFor(ColliderState* other, const Vec3& point, const Vec3& normal,
                       const Vec3& rel) {
    Collision c;
    c.collider = other->collider;
    c.rigidbody = other->home ? other->home->rb : nullptr;
    c.gameObject = c.rigidbody ? c.rigidbody->gameObject() : other->collider->gameObject();
    c.transform = c.gameObject->transform();
    c.point = point;
    c.normal = normal;
    c.relativeVelocity = rel;
    return c;
}
}  // namespace

void ContactTracker::Collect(btDispatcher& dispatcher) {
    next_.clear();
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        // A manifold can outlive its points while the bounding boxes still overlap, so an empty
        // one is no contact.
        if (points == 0) continue;
        const btManifoldPoint& first = m->getContactPoint(0);
        ColliderState* c0 = resolve(m->getBody0(), first.m_index0);
        ColliderState* c1 = resolve(m->getBody1(), first.m_index1);
        if (!c0 || !c1 || c0 == c1 || !c0->alive || !c1->alive) continue;
        // Distances are negative when shapes overlap, so the smallest one is the deepest point.
        float nearest = first.getDistance();
        for (int p = 1; p < points; ++p)
            nearest = std::min(nearest, m->getContactPoint(p).getDistance());
        const bool trigger = c0->trigger || c1->trigger;
        Pair pair{};
        // Bullet may report the two bodies in either order. Putting the lower serial in a gives
        // the pair the same key in each step.
        const bool swap = c1->serial < c0->serial;
        pair.a = swap ? c1 : c0;
        pair.b = swap ? c0 : c1;
        pair.key = keyOf(pair.a, pair.b);
        pair.trigger = trigger;
        // At a separation of 0.003 a solid pair touches but a trigger pair does not.
        pair.touching = nearest <= (trigger ? 0.0f : kTouchDistance);
        pair.point = FromBullet(first.getPositionWorldOnB());
        // Bullet's normal points from body 1 toward body 0. When swapped, a is body 1, so the
        // normal and the velocity change sign.
        const Vec3 normalOn0 = FromBullet(first.m_normalWorldOnB);
        pair.normalOnA = swap ? -normalOn0 : normalOn0;
        const Vec3 rel0 = velocityOf(c0) - velocityOf(c1);
        pair.relativeVelocity = swap ? -rel0 : rel0;
        next_.push_back(pair);
    }
    std::sort(next_.begin(), next_.end(),
              [](const Pair& x, const Pair& y) { return x.key < y.key; });
    // One pair may have several manifolds (compound against compound): merge them.
    size_t w = 0;
    // Compacts in place: w never passes r. The merged pair touches if one of its manifolds does,
    // and keeps the point, normal and velocity of the entry sorted first.
    for (size_t r = 0; r < next_.size(); ++r) {
        if (w > 0 && next_[w - 1].key == next_[r].key) {
            next_[w - 1].touching = next_[w - 1].touching || next_[r].touching;
        } else {
            next_[w++] = next_[r];
        }
    }
    next_.resize(w);

    events_.clear();
    std::vector<Event> enters, collisions;
    scratch_.clear();
    size_t p = 0;
    // Both lists are sorted, so one pass is enough. With entered keys 2, 5, 9 and current keys 5,
    // 7: 2 has ended, 5 goes on, 7 is new, and 9 is left for the loop below.
    for (const Pair& cur : next_) {
        while (p < entered_.size() && entered_[p].key < cur.key) {
            // Solid pairs end silently, as there is no exit event for them.
            if (entered_[p].trigger)
                events_.push_back({Kind::TriggerExit, entered_[p].a, entered_[p].b});
            ++p;
        }
        const bool was = p < entered_.size() && entered_[p].key == cur.key;
        if (was) ++p;
        // Near but not yet touching: not recorded, so it is tested afresh in the next step.
        if (!was && !cur.touching) continue;
        scratch_.push_back(cur);
        if (was) continue;
        Event e{cur.trigger ? Kind::TriggerEnter : Kind::CollisionEnter,
                cur.a,
                cur.b,
                cur.point,
                cur.normalOnA,
                cur.relativeVelocity};
        (cur.trigger ? enters : collisions).push_back(e);
    }
    for (; p < entered_.size(); ++p)
        if (entered_[p].trigger)
            events_.push_back({Kind::TriggerExit, entered_[p].a, entered_[p].b});
    // scratch_ was filled in key order, which keeps entered_ sorted for the next call.
    entered_.swap(scratch_);
    events_.insert(events_.end(), enters.begin(), enters.end());
    events_.insert(events_.end(), collisions.begin(), collisions.end());
}

// Events already collected are left alone; Dispatch skips them through the alive flag.
void ContactTracker::Forget(const ColliderState* c) {
    entered_.erase(std::remove_if(entered_.begin(), entered_.end(),
                                  [c](const Pair& p) { return p.a == c || p.b == c; }),
                   entered_.end());
}

void ContactTracker::Dispatch() {
    for (const Event& e : events_) {
        for (int side = 0; side < 2; ++side) {
            ColliderState* self = side == 0 ? e.a : e.b;
            ColliderState* other = side == 0 ? e.b : e.a;
            // Tested again for the second side, since callbacks of the first may have removed
            // either collider. This break ends the event for both sides.
            if (!self->alive || !other->alive) break;
            switch (e.kind) {
                case Kind::TriggerEnter:
                    forEachRecipient(self, [&](Behaviour& b) {
                        if (other->alive) b.OnTriggerEnter(*other->collider);
                    });
                    break;
                case Kind::TriggerExit:
                    forEachRecipient(self, [&](Behaviour& b) {
                        if (other->alive) b.OnTriggerExit(*other->collider);
                    });
                    break;
                case Kind::CollisionEnter: {
                    // The event is stored as seen from a, so b receives the negated normal and
                    // velocity.
                    const Collision c =
                        collisionFor(other, e.point, side == 0 ? e.normalOnA : -e.normalOnA,
                                     side == 0 ? e.relativeVelocity : -e.relativeVelocity);
                    forEachRecipient(self, [&](Behaviour& b) {
                        // An earlier behaviour in this same round may have removed the other
                        // collider.
                        if (other->alive) b.OnCollisionEnter(c);
                    });
                    break;
                }
            }
        }
    }
}

}  // namespace cw::physics_detail
