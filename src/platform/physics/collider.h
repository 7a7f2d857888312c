#pragma once

#include <array>
#include <memory>

#include "platform/core/component.h"
#include "platform/core/math.h"

class btCollisionShape;

namespace cw {

namespace physics_detail {
struct ColliderState;
}

// A shape taking part in physics: solid, or a trigger volume that only reports entries and
// exits. Solid colliders under a rigid body form that body's shape; others are static.
class Collider : public Component {
    CW_COMPONENT(Collider, Component)
public:
    bool isTrigger = false;
    Vec3 center{0.0f};  // in the object's local space

    bool hasEnabledFlag() const final { return true; }
    bool enabled() const final { return enabled_; }
    void setEnabled(bool enabled) final;
    // The body this collider belongs to at the moment, if any.
    Rigidbody* attachedRigidbody() const;

    void OnActiveChanged(bool active) override;

    // The parameters that define the shape; a change rebuilds it at the next physics step.
    using ShapeParams = std::array<float, 5>;
    virtual ShapeParams shapeParams() const = 0;
    // A Bullet shape for these parameters and the object's world scale (absolute values).
    virtual std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const = 0;

private:
    friend class PhysicsWorld;
    bool enabled_ = true;
    physics_detail::ColliderState* state_ = nullptr;
};

}  // namespace cw
