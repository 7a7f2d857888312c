#pragma once

#include "platform/core/fwd.h"
#include "platform/core/math.h"

namespace cw {

// What a behaviour learns when one of its colliders starts touching another solid collider.
// Everything describes the other side, seen from the receiver.
struct Collision {
    GameObject* gameObject =
        nullptr;  // the other body's object, or the other collider's when it has none
    Rigidbody* rigidbody = nullptr;  // the other side's body, if any
    Collider* collider = nullptr;    // the other collider
    Transform* transform = nullptr;  // transform of `gameObject`
    Vec3 point{0.0f};                // a contact point in world space
    Vec3 normal{0.0f, 1.0f,
                0.0f};            // contact normal pointing from the other side toward the receiver
    Vec3 relativeVelocity{0.0f};  // receiver's velocity minus the other's, at first contact
};

// Result of a ray query.
struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0;
    Transform* transform() const;
    GameObject* gameObject() const;
};

}  // namespace cw
