#pragma once

#include "platform/physics/collider.h"

namespace cw {

// A capsule along one local axis; `height` is end to end, caps included.
class CapsuleCollider : public Collider {
    CW_COMPONENT(CapsuleCollider, Collider)
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;  // 0 = X, 1 = Y, 2 = Z

    ShapeParams shapeParams() const override {
        return {radius, height, static_cast<float>(direction), 0, 0};
    }
    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const override;
};

}  // namespace cw
