#include "platform/rope/rope.h"

#include <algorithm>
#include <cmath>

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
        .field("teleportDistance", &Rope::teleportDistance)
        .field("swingDamping", &Rope::swingDamping)
        .field("uprightRate", &Rope::uprightRate);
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
    if (distance < 1e-6f) return;
    const Vec3 out = span / distance;
    keepUpright(*body, -out);
    body->activate(true);
    const float limit = length();
    if (distance <= limit) return;  // slack
    pose.setOrigin(pose.getOrigin() - ToBullet(out * (distance - limit)));
    body->setWorldTransform(pose);
    body->setInterpolationWorldTransform(pose);
    pull(*body, pose, out, anchorVelocity);
    if (swingDamping > 0 && dt > 0) damp(*body, out, anchorVelocity, std::exp(-swingDamping * dt));
}

void Rope::keepUpright(btRigidBody& body, const Vec3& towardAnchor) const {
    if (uprightRate <= 0) return;
    // The end's own up (from its centre toward where the rope meets it) turns toward the
    // anchor, as a hook block hangs in line with its falls even when the rope goes slack on a
    // load; turning about the rope itself is left alone.
    const Vec3 localUp = glm::length(endAnchor) > 1e-4f ? glm::normalize(endAnchor) : Vec3(0, 1, 0);
    const Vec3 up = FromBullet(body.getWorldTransform().getBasis() * ToBullet(localUp));
    const Vec3 spin = FromBullet(body.getAngularVelocity());
    const Vec3 twist = towardAnchor * glm::dot(spin, towardAnchor);
    body.setAngularVelocity(ToBullet(twist + glm::cross(up, towardAnchor) * uprightRate));
}

void Rope::pull(btRigidBody& body, const btTransform& pose, const Vec3& out,
                const Vec3& anchorVelocity) const {
    // The rope pulls at the point where it meets the body, not at its centre, so the pull
    // turns the body as well as stopping it.
    const btVector3 n = ToBullet(out);
    const btVector3 r = pose * ToBullet(endAnchor) - body.getCenterOfMassPosition();
    const float away = glm::dot(FromBullet(body.getVelocityInLocalPoint(r)) - anchorVelocity, out);
    if (away <= 0) return;
    const btVector3 turn = (body.getInvInertiaTensorWorld() * r.cross(n)).cross(r);
    const float effective = body.getInvMass() + n.dot(turn);
    if (effective > 0) body.applyImpulse(-n * (away / effective), r);
}

void Rope::damp(btRigidBody& body, const Vec3& out, const Vec3& anchorVelocity, float keep) const {
    // Rope, sheaves and air take the swing's energy: the end's speed across the rope, relative
    // to the anchor, falls off; its speed along the rope is the hoist's and stays.
    const Vec3 v = FromBullet(body.getLinearVelocity()) - anchorVelocity;
    const Vec3 along = out * glm::dot(v, out);
    body.setLinearVelocity(ToBullet(anchorVelocity + along + (v - along) * keep));
}

}  // namespace cw
