#pragma once

#include "platform/core/component.h"

namespace cw {
class Slider;
}

// The slider crane: one slider turns the arm, the other telescopes it.
class CraneControll : public cw::Behaviour {
    CW_COMPONENT(CraneControll, cw::Behaviour)
public:
    cw::Transform* rotateArm = nullptr;
    cw::Transform* extenderArm = nullptr;
    float speedRote = 5;
    float speedMove = 5;
    cw::Slider* rotateSlider = nullptr;
    cw::Slider* extendSlider = nullptr;

    void Update() override;
    // Puts both sliders back to the neutral middle.
    void Reset();
};
