#pragma once

#include "platform/core/component.h"

// Slides a menu button sideways to its place when the menu opens.
class LevelButtonsAnimation : public cw::Behaviour {
    CW_COMPONENT(LevelButtonsAnimation, cw::Behaviour)
public:
    float xAxis = 0;  // target anchored x
    float time = 0;   // seconds
    float delay = 0;  // seconds before the move starts

    void Start() override;
};
