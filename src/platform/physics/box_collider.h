#pragma once

#include "platform/physics/collider.h"

namespace cw {

// An axis-aligned box in the object's local space.
class BoxCollider : public Collider {
    CW_COMPONENT(BoxCollider, Collider)
public:
    Vec3 size{1.0f};

    ShapeParams shapeParams() const override { return {size.x, size.y, size.z, 0, 0}; }
    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const override;
};

}  // namespace cw
