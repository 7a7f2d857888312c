#pragma once

#include "platform/core/component.h"
#include "platform/ui/graphics.h"

// The ads test panel's buttons: each drives the ad controller with one placement or banner
// call, or sets the time scale. The panel shows the time scale on every frame.
class PluginAdsTesting : public cw::Behaviour {
    CW_COMPONENT(PluginAdsTesting, cw::Behaviour)
public:
    cw::Text* timer = nullptr;

    void OnEnable() override;
    void Update() override;

    void onGameOver();
    void onPlay();
    void onBecomeActive();
    void onMainMenu();
    void onHalfSummary();
    void onRewardedAd();
    void NetCheck();
    void showBanner();
    void hideBanner();
    void showNativeBanner();
    void hideNativeBanner();
    void rateMenu();
    void time1();
    void time0();
};
