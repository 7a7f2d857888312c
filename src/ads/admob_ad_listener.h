#pragma once

#include <memory>

#include "ads/ad_objects.h"
#include "platform/core/component.h"

// The one component that talks to the advertising SDK. It owns one ad object per format; the
// ads manager reaches it through `instance` and the members below.
class AdmobAdListener : public cw::Behaviour {
    CW_COMPONENT(AdmobAdListener, cw::Behaviour)
public:
    // The most recently created listener; empty while none exists.
    static AdmobAdListener* instance;

    AdmobAdListener();
    ~AdmobAdListener() override;

    // Ad objects; each is empty until the first request of its format.
    std::shared_ptr<AdBannerView> bannerView;          // not reflected: made by the SDK
    std::shared_ptr<AdFullScreen> interstitialStatic;  // not reflected: made by the SDK
    std::shared_ptr<AdFullScreen> rewardBasedVideo;    // not reflected: made by the SDK

    bool isAdmobRewardedAdLoaded = false;  // the last rewarded load's outcome
    bool loadRewardedAd = true;            // false: the start-up load skips the rewarded ad

    virtual void ShowBannerAd() {}
    virtual void ShowStaticAd() {}
    virtual void ShowVideoAd() {}
    virtual void ShowRewardedAd() {}
    virtual void RequestIntertialVideoAd() {}
    virtual bool IsVideoAdAvailAble() { return false; }
};
