#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace cw {
class ParticleSystem;
}

// The tipper truck's body: tips it about local Z toward `minBody` while unloading (state 1) and
// lowers it back toward `maxBody` otherwise (state 0), one step a physics step. The tailgate
// swings twice as far as the body, and the sand stream grows with the tip.
class Loader : public cw::Behaviour {
    CW_COMPONENT(Loader, cw::Behaviour)
public:
    cw::Transform* body = nullptr;
    cw::Transform* door = nullptr;
    float minBody = 0;  // fully tipped, negative
    float maxBody = 0;  // at rest
    int StateBody = 0;  // 1 tip, 0 lower back
    cw::Vec3 vec{0.0f};
    float angle = 0;
    cw::ParticleSystem* sandParticles = nullptr;
    int maxparticles = 1000;  // budget at full tip
    float percentage = 0;
    cw::GameObject* trailer = nullptr;      // carried; nothing reads it
    cw::GameObject* trailerDoor = nullptr;  // carried; nothing reads it
    std::string maxfriction;                // carried (a physics material's name); nothing reads it

    void Start() override;
    void FixedUpdate() override;

    // The unload button: tips the body until it is pressed again, which lowers it back. Without
    // it nothing ever tips the body and the truck could not unload.
    void UnloadLoader();
    // Sizes and shows the sand stream for a signed body angle: nothing at 0 or above.
    void PercentageParticle(float bodyAngle);
};
