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

    // Starts loading, without blocking, the scene after the active one in build order (in a
    // browser page, once the menus' data package is in: platform/services/data_packages.h).
    void LoadScene();

    static constexpr const char* kMenusPackage = "menus";

private:
    cw::Routine LoadWhenReady();
    bool waiting_ = false;  // asked before the menus' data arrived; loads when it does
};
