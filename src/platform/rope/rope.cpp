#include "platform/rope/rope.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace cw {

CW_REFLECT(Rope, "Rope") {
    r.field("endBody", &Rope::endBody)
        .field("endAnchor", &Rope::endAnchor)
        .field("baseLength", &Rope::baseLength)
        .field("extensibleLength", &Rope::extensibleLength)
        .field("extension", &Rope::extension)
        .field("teleportDistance", &Rope::teleportDistance);
}

Rope::~Rope() {
    // The physics system outlives the objects when the whole world goes.
    if (auto* physics = gameObject() ? gameObject()->world().FindSystem<PhysicsWorld>() : nullptr)
        physics->RemoveListener(this);
}

void Rope::ExtendRope(RopeExtensionMode, float increment) {
    extension = std::clamp(extension + increment, 0.0f, std::max(0.0f, extensibleLength));
}

float Rope::length() const { return std::max(0.0f, baseLength) + extension; }

bool Rope::hanging() const {
    return baseLength >= 0 && endBody && !endBody->destroyed() && endBody->simulated();
}

Vec3 Rope::anchorPoint() const { return transform()->position(); }

Vec3 Rope::endPoint() const {
    return endBody ? endBody->transform()->TransformPoint(endAnchor) : anchorPoint();
}

void Rope::OnActiveChanged(bool active) {
    auto& physics = gameObject()->world().GetSystem<PhysicsWorld>();
    if (active) physics.AddListener(this);
    else physics.RemoveListener(this);
    anchorKnown_ = false;
}

void Rope::OnBodyRemoving(Rigidbody& body) {
    if (&body == endBody && body.destroyed()) endBody = nullptr;
}

void Rope::BeforePhysicsStep(float) {
    extension = std::clamp(extension, 0.0f, std::max(0.0f, extensibleLength));
    if (baseLength < 0 && endBody && endBody->simulated())
        baseLength = std::max(0.0f, glm::distance(anchorPoint(), endPoint()) - extension);
}

void Rope::AfterPhysicsStep(float dt) {
    if (!hanging()) {
        anchorKnown_ = false;
        return;
    }
    btRigidBody* body = gameObject()->world().GetSystem<PhysicsWorld>().BulletBody(*endBody);
    if (!body || body->isStaticOrKinematicObject()) return;
    const Vec3 anchor = anchorPoint();
    Vec3 anchorVelocity = anchorKnown_ && dt > 0 ? (anchor - lastAnchor_) / dt : Vec3(0.0f);
    btTransform pose = body->getWorldTransform();
    if (anchorKnown_ && glm::length(anchor - lastAnchor_) > teleportDistance) {
        // Placed, not driven: carry the end along instead of yanking it at the jump's speed.
        pose.setOrigin(pose.getOrigin() + ToBullet(anchor - lastAnchor_));
        body->setWorldTransform(pose);
        body->setInterpolationWorldTransform(pose);
        anchorVelocity = Vec3(0.0f);
    }
    lastAnchor_ = anchor;
    anchorKnown_ = true;

    const Vec3 end = FromBullet(pose * ToBullet(endAnchor));
    const Vec3 span = end - anchor;
    const float distance = glm::length(span);
    const float limit = length();
    if (distance <= limit || distance < 1e-6f) return;  // slack
    const Vec3 out = span / distance;
    pose.setOrigin(pose.getOrigin() - ToBullet(out * (distance - limit)));
    body->setWorldTransform(pose);
    body->setInterpolationWorldTransform(pose);
    const Vec3 v = FromBullet(body->getLinearVelocity());
    const float away = glm::dot(v - anchorVelocity, out);
    if (away > 0) body->setLinearVelocity(ToBullet(v - out * away));
    body->activate(true);
}

}  // namespace cw
