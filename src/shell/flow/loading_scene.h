#pragma once

#include "platform/core/component.h"

namespace cw {
class Image;
}

// The loading screen between the level list (or a replay) and the play scene.
class LoadingScene : public cw::Behaviour {
    CW_COMPONENT(LoadingScene, cw::Behaviour)
public:
    static constexpr double kWaitSeconds = 3.0;
    // The data package that holds what the play scene loads (see
    // platform/services/data_packages.h).
    static constexpr const char* kPlayPackage = "play";

    // Filled from empty to full over the wait.
    cw::Image* progressBar = nullptr;
    double waited = 0;  // seconds of the wait gone

    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    cw::Routine WaitThenLoadPlay();
};
