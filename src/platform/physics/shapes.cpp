#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

#include "platform/physics/box_collider.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/sphere_collider.h"

namespace cw {
namespace {
constexpr float kMinExtent = 0.001f;
// Bullet keeps a collision margin inside convex shapes; thin shapes need a thinner one.
void fitMargin(btCollisionShape& shape, float smallestHalfExtent) {
    shape.setMargin(std::clamp(smallestHalfExtent * 0.2f, 0.0005f, 0.04f));
}
}  // namespace

CW_REFLECT(BoxCollider, "BoxCollider") { r.field("size", &BoxCollider::size); }

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vec3& scale) const {
    const Vec3 half = glm::max(glm::abs(size * scale) * 0.5f, Vec3(kMinExtent));
    auto shape = std::make_unique<btBoxShape>(ToBullet(half));
    // btBoxShape::setMargin keeps the outer extents, so a thin box stays its true size.
    fitMargin(*shape, std::min({half.x, half.y, half.z}));
    return shape;
}

CW_REFLECT(SphereCollider, "SphereCollider") { r.field("radius", &SphereCollider::radius); }

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vec3& scale) const {
    const float s = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    return std::make_unique<btSphereShape>(std::max(kMinExtent, radius * s));
}

CW_REFLECT(CapsuleCollider, "CapsuleCollider") {
    r.field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height)
        .field("direction", &CapsuleCollider::direction);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vec3& scale) const {
    const Vec3 a = glm::abs(scale);
    const int axis = std::clamp(direction, 0, 2);
    const float along = a[axis];
    const float across = std::max(a[(axis + 1) % 3], a[(axis + 2) % 3]);
    const float r = std::max(kMinExtent, radius * across);
    const float cylinder = std::max(0.0f, height * along - 2 * r);
    std::unique_ptr<btCollisionShape> shape;
    if (axis == 0) shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
    else if (axis == 1) shape = std::make_unique<btCapsuleShape>(r, cylinder);
    else shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
    return shape;
}

}  // namespace cw
