#include "platform/physics/rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/physics_world.h"

namespace cw {

CW_REFLECT(Rigidbody, "Rigidbody") {
    r.field("mass", &Rigidbody::mass)
        .field("drag", &Rigidbody::drag)
        .field("angularDrag", &Rigidbody::angularDrag)
        .field("useGravity", &Rigidbody::useGravity)
        .field("isKinematic", &Rigidbody::isKinematic)
        .field("constraints", &Rigidbody::constraints)
        .field("interpolation", &Rigidbody::interpolation)
        .field("inertiaTensor", &Rigidbody::inertiaTensor);
}

namespace {
PhysicsWorld& physicsOf(const Component& c) {
    return c.gameObject()->world().GetSystem<PhysicsWorld>();
}
}  // namespace

void Rigidbody::OnActiveChanged(bool active) {
    if (active) physicsOf(*this).AddBody(*this);
    else physicsOf(*this).RemoveBody(*this);
}

Vec3 Rigidbody::velocity() const {
    if (btRigidBody* b = state_ ? physicsOf(*this).BulletBody(*this) : nullptr)
        return FromBullet(b->getLinearVelocity());
    return velocity_;
}

void Rigidbody::setVelocity(const Vec3& v) {
    velocity_ = v;
    angularVelocity_ = angularVelocity();
    physicsOf(*this).PushVelocity(*this);
}

Vec3 Rigidbody::angularVelocity() const {
    if (btRigidBody* b = state_ ? physicsOf(*this).BulletBody(*this) : nullptr)
        return FromBullet(b->getAngularVelocity());
    return angularVelocity_;
}

void Rigidbody::setAngularVelocity(const Vec3& w) {
    velocity_ = velocity();
    angularVelocity_ = w;
    physicsOf(*this).PushVelocity(*this);
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force: pendingForce_ += force; break;
        case ForceMode::Acceleration: pendingForce_ += force * mass; break;
        case ForceMode::Impulse: pendingVelocityChange_ += force / std::max(mass, 1e-4f); break;
        case ForceMode::VelocityChange: pendingVelocityChange_ += force; break;
    }
}

void Rigidbody::AddRelativeForce(const Vec3& localForce, ForceMode mode) {
    AddForce(transform()->TransformDirection(localForce), mode);
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force: pendingTorque_ += torque; break;
        case ForceMode::Acceleration: pendingTorque_ += torque * mass; break;
        // The impulse modes treat the body as a unit-inertia ball, which is what game code
        // nudging a spin expects from a torque impulse.
        case ForceMode::Impulse: pendingAngularChange_ += torque / std::max(mass, 1e-4f); break;
        case ForceMode::VelocityChange: pendingAngularChange_ += torque; break;
    }
}

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode) {
    AddForce(force, mode);
    AddTorque(glm::cross(worldPoint - transform()->position(), force), mode);
}

void Rigidbody::MovePosition(const Vec3& p) { transform()->setPosition(p); }
void Rigidbody::MoveRotation(const Quat& q) { transform()->setRotation(q); }

bool Rigidbody::isSleeping() const {
    btRigidBody* b = state_ ? physicsOf(*this).BulletBody(*this) : nullptr;
    return b && !b->isActive();
}

void Rigidbody::WakeUp() { physicsOf(*this).WakeUp(*this); }

}  // namespace cw
