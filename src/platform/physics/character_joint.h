#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace cw {

namespace physics_detail {
struct JointState;
}

// A ball-and-socket joint with swing and twist limits between the body on this object and
// `connectedBody`. Without a connected body it holds its object to the world at the anchor.
// The connection is made from the bodies' poses at the moment it is formed, so setting
// `connectedBody` at run time hooks the body on where it is. Destroying the joint frees the body.
class CharacterJoint : public Component {
    CW_COMPONENT(CharacterJoint, Component)
public:
    Rigidbody* connectedBody = nullptr;
    Vec3 anchor{0.0f};                 // in this object's local space
    Vec3 axis{1.0f, 0.0f, 0.0f};       // twist axis, local
    Vec3 swingAxis{0.0f, 1.0f, 0.0f};  // local
    float lowTwistLimit = -20;         // degrees
    float highTwistLimit = 70;
    float swing1Limit = 40;
    float swing2Limit = 40;
    bool enableCollision = false;

    void OnActiveChanged(bool active) override;

private:
    friend class PhysicsWorld;
    physics_detail::JointState* state_ = nullptr;
};

}  // namespace cw
