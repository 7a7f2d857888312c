#include "machines/flyer/space_ship_controls.h"

#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/input/axes.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/rigidbody.h"

namespace {

void setFlame(cw::ParticleSystem* flame, bool on) {
    if (flame) flame->emissionEnabled = on;
}

}  // namespace

void SpaceShipControls::Start() {
    trans = transform();
    audio = gameObject()->GetComponent<cw::AudioSource>();
}

void SpaceShipControls::Update() {
    state = cw::TouchInput::GetAxis(gas);
    if (rb && trans) rb->AddForce(trans->forward() * speed * state, cw::ForceMode::Acceleration);
    const bool thrusting = state != 0;
    setFlame(particle1, thrusting);
    setFlame(particle2, thrusting);
    if (!audio) return;
    if (thrusting) {
        if (!audio->isPlaying()) audio->Play();
        audio->volume = 1;
        return;
    }
    audio->volume -= cw::Time::deltaTime();
    if (audio->volume <= 0) audio->Stop();
}

CW_REFLECT(SpaceShipControls, "SpaceShipControls") {
    using C = SpaceShipControls;
    r.field("gas", &C::gas)
        .field("rb", &C::rb)
        .field("particle1", &C::particle1)
        .field("particle2", &C::particle2)
        .field("speed", &C::speed)
        .field("state", &C::state)
        .field("trans", &C::trans)
        .field("audio", &C::audio);
}
