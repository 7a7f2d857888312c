#pragma once

#include <cstdint>

#include "platform/core/component.h"

namespace cw {
class Text;
}

// A countdown of its own: shows the seconds left once a second and loses the level when they
// have run out.
class Timer : public cw::Behaviour {
    CW_COMPONENT(Timer, cw::Behaviour)
public:
    int32_t seconds = 0;
    cw::Text* timerText = nullptr;
    // Deactivated when the time runs out.
    cw::GameObject* Level = nullptr;

    void Start() override;
    void timer();
};
