#pragma once

#include "platform/core/component.h"

// The loading screen between the level list (or a replay) and the play scene.
class LoadingScene : public cw::Behaviour {
    CW_COMPONENT(LoadingScene, cw::Behaviour)
public:
    static constexpr double kWaitSeconds = 3.0;

    void OnEnable() override;
    void Start() override;

private:
    cw::Routine WaitThenLoadPlay();
};
