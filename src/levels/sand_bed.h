#pragma once

#include <string>

#include "platform/core/component.h"

namespace cw {
class Text;
}

// Where tipped sand is needed: every grain of a particle stream that lands on this object's
// collider counts, the pile on the bed grows and the load in the truck shrinks with the count,
// and once `needed` grains are in the level is won 2 s later. Sand poured beside the bed is
// lost, as on a real site.
class SandBed : public cw::Behaviour {
    CW_COMPONENT(SandBed, cw::Behaviour)
public:
    int needed = 300;
    int landed = 0;
    cw::GameObject* pile = nullptr;  // grown from nothing to its full scale
    cw::GameObject* load = nullptr;  // the truck's load, shrunk to nothing
    cw::Text* label = nullptr;       // "Sand 40%"
    std::string prefix = "Sand ";

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnParticleCollision(cw::GameObject& other) override;

    // The share of the sand that has landed, 0..1.
    float filled() const;

private:
    void show();
    cw::Vec3 pileScale_{1.0f};
    cw::Vec3 loadScale_{1.0f};
};
