#pragma once

// Engine-internal: the physics world's contact bookkeeping.

#include <cstdint>
#include <vector>

#include "platform/core/math.h"

class btDispatcher;

namespace cw::physics_detail {

struct ColliderState;

// Turns Bullet's contact manifolds after a step into enter and exit events per collider pair.
// A pair enters when its colliders first touch (overlap, for triggers) and stays entered for
// as long as Bullet keeps contact points for it, so resting contacts do not flicker.
class ContactTracker {
public:
    enum class Kind { TriggerExit, TriggerEnter, CollisionEnter };
    struct Event {
        Kind kind;
        ColliderState* a;  // lower creation serial
        ColliderState* b;
        Vec3 point{0.0f};
        Vec3 normalOnA{0.0f};         // pointing from b toward a
        Vec3 relativeVelocity{0.0f};  // a's minus b's
    };

    // Reads the manifolds and fills events(): exits, then trigger entries, then collision
    // entries, each in (a, b) creation order.
    void Collect(btDispatcher& dispatcher);
    const std::vector<Event>& events() const { return events_; }
    // A collider left the simulation: its pairs end without an exit event.
    void Forget(const ColliderState* c);
    // Delivers events() to the behaviours concerned. Colliders removed meanwhile are skipped.
    void Dispatch();

private:
    struct Pair {
        std::uint64_t key;
        ColliderState* a;
        ColliderState* b;
        bool trigger;
        bool touching;
        Vec3 point, normalOnA, relativeVelocity;
    };
    std::vector<Pair> entered_;  // sorted by key
    std::vector<Pair> scratch_;
    std::vector<Pair> next_;
    std::vector<Event> events_;
};

}  // namespace cw::physics_detail
