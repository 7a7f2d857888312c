#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/physics/physics_listener.h"

class btRigidBody;
class btTransform;

namespace cw {

enum class RopeExtensionMode {
    LinearExtensionIncrement,  // the increment is a length in metres
};

// A hoist rope from this object (the anchor, e.g. a trolley moved by code) down to an end
// body (the hook). The rope pulls but never pushes: after every physics step the end is kept
// within the rope's length of the anchor and loses any speed away from it, so the hook swings
// as a pendulum when taut and rests when set down. Length = base length + extension, with the
// extension kept within 0..extensibleLength. The end body's Rigidbody mass is the load.
class Rope : public Component, public PhysicsListener {
    CW_COMPONENT(Rope, Component)
public:
    Rigidbody* endBody = nullptr;
    Vec3 endAnchor{0.0f};         // where the rope meets the end body, in its local space
    float baseLength = -1;        // length at extension 0; negative: measured when first hung
    float extensibleLength = 10;  // most the rope pays out beyond its base length
    float extension = 0;          // current extension
    // An anchor that moves farther than this in one physics step was placed by code, not driven:
    // the end body is carried along by the same offset instead of being yanked and flung.
    float teleportDistance = 1.0f;
    // Damping of a taut rope's swing about its anchor, per second: the end's speed across the
    // rope, relative to the anchor, is damped at this rate, so a swing's reach halves in about
    // 1.4 / swingDamping seconds. 0: it swings on.
    float swingDamping = 0;
    // How fast the end body turns its up (toward endAnchor) in line with the rope, per second
    // per radian off. 0: only the rope's pull at endAnchor turns it.
    float uprightRate = 0;

    ~Rope() override;

    // Pays out (positive) or hauls in (negative), kept within 0..extensibleLength.
    void ExtendRope(RopeExtensionMode mode, float increment);
    float length() const;
    bool hanging() const;
    // The rope's two ends in world space, for drawing.
    Vec3 anchorPoint() const;
    Vec3 endPoint() const;

    void OnActiveChanged(bool active) override;
    void BeforePhysicsStep(float dt) override;
    void AfterPhysicsStep(float dt) override;
    // An end body that is being destroyed is let go, so the rope never holds a freed body.
    void OnBodyRemoving(Rigidbody& body) override;

private:
    void keepUpright(btRigidBody& body, const Vec3& towardAnchor) const;
    void pull(btRigidBody& body, const btTransform& pose, const Vec3& out,
              const Vec3& anchorVelocity) const;
    void damp(btRigidBody& body, const Vec3& out, const Vec3& anchorVelocity, float keep) const;

    Vec3 lastAnchor_{0.0f};
    bool anchorKnown_ = false;
};

}  // namespace cw
