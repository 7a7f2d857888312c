#pragma once

#include "platform/core/component.h"

// The entry point through which the game's screens ask for advertisements. It holds no ads of
// its own: every answer comes from the ad network listener at the moment of the call, and
// while no listener exists every operation does nothing and every test answers false.
class AdsManager : public cw::Behaviour {
    CW_COMPONENT(AdsManager, cw::Behaviour)
public:
    // The most recently created ads manager.
    static AdsManager* instance;
    static bool isShowMenuAd;
    static bool isRevive;

    // Makes the listener load the SDK's published test units.
    bool testMode = false;

    AdsManager();
    ~AdsManager() override;
    void Start() override;

    void RequestBanner();
    void RemoveBanner();
    bool isMenuAdReadyToShow();
    bool IsInterstitialAvailable();
    bool isGamePlayAdReadyToShow();
    void showChartBoostInterstial();
    void showStaticIntertial();
    void ShowPlacementAd();
    void RequestInterstitial();
    void ShowRewardedAdd();
    bool isAdReady();
    // The listener reports each rewarded outcome here; nothing in the game acts on it.
    virtual void admobRewardedAdCallBack(bool isSucces);
    void ResetBols();
    void NoRewardedAdAvailable();
    void ShowPauseAd();
};
