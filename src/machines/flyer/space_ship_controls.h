#pragma once

#include <string>

#include "platform/core/component.h"

namespace cw {
class AudioSource;
class ParticleSystem;
class Rigidbody;
}  // namespace cw

// Pushes a flying craft along its forward axis with an acceleration of `speed` times the raw
// thrust axis, once a frame; the flames burn and the engine sounds at full volume while the
// axis is off 0, and the sound fades out over a second once it is released.
class SpaceShipControls : public cw::Behaviour {
    CW_COMPONENT(SpaceShipControls, cw::Behaviour)
public:
    std::string gas;
    cw::Rigidbody* rb = nullptr;
    cw::ParticleSystem* particle1 = nullptr;
    cw::ParticleSystem* particle2 = nullptr;
    float speed = 0;
    float state = 0;  // raw axis value this frame
    cw::Transform* trans = nullptr;
    cw::AudioSource* audio = nullptr;

    void Start() override;
    void Update() override;
};
