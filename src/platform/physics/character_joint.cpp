#include "platform/physics/character_joint.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace cw {

CW_REFLECT(CharacterJoint, "CharacterJoint") {
    r.field("connectedBody", &CharacterJoint::connectedBody)
        .field("anchor", &CharacterJoint::anchor)
        .field("axis", &CharacterJoint::axis)
        .field("swingAxis", &CharacterJoint::swingAxis)
        .field("lowTwistLimit", &CharacterJoint::lowTwistLimit)
        .field("highTwistLimit", &CharacterJoint::highTwistLimit)
        .field("swing1Limit", &CharacterJoint::swing1Limit)
        .field("swing2Limit", &CharacterJoint::swing2Limit)
        .field("enableCollision", &CharacterJoint::enableCollision);
}

void CharacterJoint::OnActiveChanged(bool active) {
    auto& physics = gameObject()->world().GetSystem<PhysicsWorld>();
    if (active) physics.AddJoint(*this);
    else physics.RemoveJoint(*this);
}

}  // namespace cw
