#pragma once

#include "platform/physics/collider.h"

namespace cw {

// A sphere; the radius grows with the largest axis of the object's scale.
class SphereCollider : public Collider {
    CW_COMPONENT(SphereCollider, Collider)
public:
    float radius = 0.5f;

    ShapeParams shapeParams() const override { return {radius, 0, 0, 0, 0}; }
    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const override;
};

}  // namespace cw
