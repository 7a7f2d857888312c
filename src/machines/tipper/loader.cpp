/*
 * Moves a tipping body, its door and its sand stream together from one two-state switch.
 * UnloadLoader flips the state, and FixedUpdate steps the joints until the limit for that state,
 * then leaves everything as it stands.
 */
#include "machines/tipper/loader.h"

#include "machines/machine_input.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/particles/particle_system.h"

using machine_input::JointAxis;

void Loader::Start() {
    StateBody = 0;
    // This replaces any step set in the scene: 0.4 degrees about Z per physics step.
    vec = cw::Vec3(0, 0, 0.4f);
}

void Loader::FixedUpdate() {
    if (!body || (StateBody != 0 && StateBody != 1)) return;
    angle = machine_input::SignedJointAngle(*body, JointAxis::Z);
    const bool tipping = StateBody == 1;
    if (tipping ? !(minBody < angle) : !(angle < maxBody)) return;
    const cw::Vec3 step = tipping ? -vec : vec;
    body->setLocalEulerAngles(body->localEulerAngles() + step);
    // The door has no limit test of its own; it stays in proportion because it moves only when the
    // body does.
    if (door) door->setLocalEulerAngles(door->localEulerAngles() + 2.0f * step);
    PercentageParticle(angle);
}

void Loader::UnloadLoader() { StateBody = StateBody == 1 ? 0 : 1; }

void Loader::PercentageParticle(float bodyAngle) {
    if (bodyAngle >= 0) return;
    // minBody must be negative here. With minBody -50 and maxparticles 1000, an angle of -25 gives
    // 0.5 and a budget of 500.
    percentage = bodyAngle / minBody;
    const int budget = static_cast<int>(percentage * static_cast<float>(maxparticles));
    if (!sandParticles) return;
    sandParticles->maxParticles = budget;
    // A budget of 50 or less hides the stream altogether.
    sandParticles->gameObject()->SetActive(budget > 50);
}

CW_REFLECT(Loader, "Loader") {
    r.field("body", &Loader::body)
        .field("door", &Loader::door)
        .field("minBody", &Loader::minBody)
        .field("maxBody", &Loader::maxBody)
        .field("StateBody", &Loader::StateBody)
        .field("vec", &Loader::vec)
        .field("angle", &Loader::angle)
        .field("sandParticles", &Loader::sandParticles)
        .field("maxparticles", &Loader::maxparticles)
        .field("percentage", &Loader::percentage)
        .field("trailer", &Loader::trailer)
        .field("trailerDoor", &Loader::trailerDoor)
        .field("maxfriction", &Loader::maxfriction);
    r.op("UnloadLoader", &Loader::UnloadLoader);
}
