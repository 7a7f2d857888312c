#pragma once

// Engine-internal: conversions between the engine's maths and Bullet's.

#include <btBulletDynamicsCommon.h>

#include "platform/core/math.h"

namespace cw {

inline btVector3 ToBullet(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
inline Vec3 FromBullet(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBullet(const Quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quat FromBullet(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform ToBullet(const Vec3& p, const Quat& q) {
    return btTransform(ToBullet(q), ToBullet(p));
}

}  // namespace cw
