#pragma once

#include "platform/core/component.h"

// Drops a back button into place with a bounce when its panel opens.
class BackButtonAnimation : public cw::Behaviour {
    CW_COMPONENT(BackButtonAnimation, cw::Behaviour)
public:
    float yAxis = 0;  // target anchored y
    float time = 0;   // seconds
    float delay = 0;  // seconds before the move starts

    void Start() override;
};
