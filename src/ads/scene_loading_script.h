#pragma once

#include "platform/core/component.h"

// Performs the start-up hand-over: while enabled it answers the ad controller's request to
// advance by loading the next scene in build order.
class SceneLoadingScript : public cw::Behaviour {
    CW_COMPONENT(SceneLoadingScript, cw::Behaviour)
public:
    ~SceneLoadingScript() override;

    void OnEnable() override;
    void OnDisable() override;

    // Starts loading, without blocking, the scene after the active one in build order.
    void LoadScene();
};
