#pragma once

#include "platform/core/component.h"

// The splash screen: moves on to the main menu after a short, fixed show.
class SplashScene : public cw::Behaviour {
    CW_COMPONENT(SplashScene, cw::Behaviour)
public:
    static constexpr double kShowSeconds = 3.0;

    void Start() override;

private:
    cw::Routine ShowThenLoadMenu();
};
