#pragma once

#include "platform/core/component.h"

// On the cement stream: shows the poured cement (the first child) of every gravel patch a
// particle lands on. Anything else the stream hits is left alone.
class CementParticleCollision : public cw::Behaviour {
    CW_COMPONENT(CementParticleCollision, cw::Behaviour)
public:
    void OnParticleCollision(cw::GameObject& other) override;
};
