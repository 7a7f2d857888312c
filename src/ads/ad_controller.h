#pragma once

#include "ads/ad_constants.h"
#include "ads/subscriber_list.h"
#include "platform/core/component.h"

// The persistent ad front of the first scene: maps a placement to an ad format, forwards banner
// requests, relays reward outcomes to subscribers and, a second after start-up, asks a
// subscriber to advance to the next scene. Ad calls reach the listener and do nothing while
// none exists.
class AdController : public cw::Behaviour {
    CW_COMPONENT(AdController, cw::Behaviour)
public:
    static AdController* instance;

    // Static, so subscriptions outlive any one controller; emptied when their world ends.
    static SubscriberList loadNextScene;           // LoadNextScene callbacks
    static SubscriberList gaveRewardMethod;        // rewardedVideoWatched callbacks
    static SubscriberList noRewardedVideoMethod;   // noRewardedVideo callbacks
    static SubscriberList cancelRewardedAdMethod;  // noRewardedVideo callbacks

    static constexpr double kHandOverDelay = 1.0;  // real seconds after waking
    static constexpr double kLingerAfterHandOver = 2.0;

    int staticAdCount = 1;

    ~AdController() override;
    void Awake() override;

    void ShowFullScreenAd(AdConstants::States currentState);
    void ChangeState();
    void ShowBannerAd();
    void HideBannerAd();
    void GaveReward();
    void CancelRewardedAd();
    void NoRewardedAdAvailable();
    bool isRewardedVideoAvailable();
    void LoadScene();

    // Placements the game has no format for.
    void ShowAdaptiveBannerAd() {}
    void HideAdaptiveBannerAd() {}
    void showNativeBannerAd() {}
    void hideNativeBannerAd() {}
    void ShowMoreGames() {}
    void PromptRateMenu(bool /*ratePopUp*/) {}

private:
    cw::Routine StartUp();
};
