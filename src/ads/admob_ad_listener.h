#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ads/ad_types.h"
#include "platform/ads/banner_view.h"
#include "platform/ads/full_screen_ad.h"
#include "platform/core/component.h"

namespace cw {
class MainThreadDispatcher;
namespace ads {
class AdSdk;
}
}  // namespace cw

// The one component that talks to the advertising SDK. It owns one ad object per format, loads
// them, shows and hides them, reacts to the SDK's notifications and loads the next ad after one
// closes. The ads manager and the ad controller reach it through `instance`.
//
// The SDK notifies on its own worker thread. Every handler is handed whole to the main-thread
// dispatcher, because the flags and ad objects it touches are main-thread state; the loads and
// reward steps a handler asks for then pass through the dispatcher once more, in the order the
// SDK reported them.
class AdmobAdListener : public cw::Behaviour {
    CW_COMPONENT(AdmobAdListener, cw::Behaviour)
public:
    // The most recently created listener; empty while none exists.
    static AdmobAdListener* instance;

    bool showBannerOnAwake = true;  // false: a banner is hidden as soon as it has loaded

    // The active app id and ad unit ids, copied from the Android set on creation.
    std::string admobAppId, admobBanner, admobStatic, admobInterstitial, admobRewarded,
        admobNativeBanner;
    std::string gp_admobAppId, gp_admobBanner, gp_admobStatic, gp_admobInterstitial,
        gp_admobRewarded, gb_admobNativeBanner;
    // The iOS set; nothing reads it.
    std::string ios_admobAppId, ios_admobBanner, ios_admobStatic, ios_admobInterstitial,
        ios_admobRewarded, ios_admobNativeBanner;

    cw::ads::AdRequest request;  // not reflected: the last rewarded load's request, no fields

    // Ad objects; each is empty until the first request of its format.
    std::shared_ptr<cw::ads::BannerView> bannerView;              // not reflected: made by the SDK
    std::shared_ptr<cw::ads::BannerView> nativeBannerView;        // not reflected: made by the SDK
    std::shared_ptr<cw::ads::InterstitialAd> interstitialStatic;  // not reflected: made by the SDK
    std::shared_ptr<cw::ads::InterstitialAd> interstitialVideo;   // not reflected: made by the SDK
    std::shared_ptr<cw::ads::RewardedAd> rewardBasedVideo;        // not reflected: made by the SDK

    cw::ads::AdPosition bannerPosition = cw::ads::AdPosition::Top;
    bool isSmartBanner = false;
    cw::ads::AdSize adSize = cw::ads::AdSize::Banner();  // not reflected: the SDK's size type

    bool isAdmobRewardedAdLoaded = false;  // the last rewarded load's outcome
    bool loadRewardedAd = true;            // false: the start-up load skips the rewarded ad
    bool staticAdOpened = false;           // which interstitial is on screen, for the close
    bool videoAdOpened = false;

    AdmobAdListener();
    ~AdmobAdListener() override;
    void Awake() override;

    // The start-up load; only queues work, so the SDK's start-up completion may call it.
    void loadAds();

    virtual void ShowBannerAd();
    void HideBannerAd();
    void RequestBannerAd();
    void setPosition(bool isGamePlay);
    void ShowNativeBannerAd();
    void HideNativeBannerAd();
    void RequestNativeBannerAd();
    virtual void ShowStaticAd();
    virtual void ShowVideoAd();
    virtual void ShowRewardedAd();
    virtual void RequestIntertialVideoAd();

    cw::Routine RequestStaticAd();
    cw::Routine RequestVideoAd();
    cw::Routine RequestAdmobRewardedAd();

    bool IsStaticAdAvailAble() const;
    virtual bool IsVideoAdAvailAble();
    bool isRewardedReady() const;

    // SDK notification handlers, run on the main thread.
    void Banner_OnAdLoaded();
    void NativeBanner_OnAdLoaded();
    void Interstitial_OnAdFailedToLoad(const cw::ads::AdError& error);
    void Interstitial_OnAdClosed();
    void Interstitial_OnAdLoaded() {}
    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const cw::ads::AdError& error);
    void HandleRewardBasedVideoOpened() {}
    void HandleRewardBasedVideoRewarded(const cw::ads::Reward& reward);
    void HandleRewardBasedVideoClosed();

private:
    cw::Routine LoadAdsNow();
    cw::Routine GaveReward();
    cw::Routine ClosedReward();

    bool online() const;
    cw::ads::AdSdk& sdk();
    // Runs `routine` on this listener at the dispatcher's next drain, if it still exists then.
    void Dispatch(std::function<cw::Routine(AdmobAdListener&)> routine);
    // A notification for the SDK's worker that runs `handler` on the main thread.
    std::function<void()> OnMain(std::function<void(AdmobAdListener&)> handler);
    void Replace(std::shared_ptr<cw::ads::InterstitialAd>& slot, const std::string& unit);

    cw::MainThreadDispatcher* dispatcher_ = nullptr;
    cw::ads::AdSdk* sdk_ = nullptr;
    // Work handed over from the worker checks it first: the listener may be gone by then.
    std::shared_ptr<AdmobAdListener*> alive_ = std::make_shared<AdmobAdListener*>(this);
};
