#include "machines/flyer/flyer_helm.h"

#include <glm/glm.hpp>

#include "machines/machine_input.h"
#include "platform/physics/rigidbody.h"

CW_REFLECT(FlyerHelm, "FlyerHelm") {
    r.field("steer", &FlyerHelm::steer)
        .field("lift", &FlyerHelm::lift)
        .field("rb", &FlyerHelm::rb)
        .field("turnRate", &FlyerHelm::turnRate)
        .field("climb", &FlyerHelm::climb)
        .field("StateSteer", &FlyerHelm::StateSteer)
        .field("StateLift", &FlyerHelm::StateLift);
}

void FlyerHelm::FixedUpdate() {
    StateSteer = machine_input::ReadAxisState(steer);
    StateLift = machine_input::ReadAxisState(lift);
    if (!rb) return;
    // Right is a turn clockwise seen from above: about -Y.
    cw::Vec3 spin = rb->angularVelocity();
    spin.y = -glm::radians(turnRate) * static_cast<float>(StateSteer);
    rb->setAngularVelocity(spin);
    if (StateLift != 0)
        rb->AddForce(cw::Vec3(0, climb * static_cast<float>(StateLift), 0),
                     cw::ForceMode::Acceleration);
}
