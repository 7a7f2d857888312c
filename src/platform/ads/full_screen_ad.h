#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/ad_resolver.h"
#include "platform/ads/ad_types.h"

namespace cw::ads {

class AdSdk;

// An interstitial or rewarded ad unit. Loaded means the SDK holds a fetched, checked creative
// for it, or a pod of them that one show plays in turn. An ad is shown at most once; showing it
// again needs a new load. Notifications run on the SDK's worker thread; set them before LoadAd.
class FullScreenAd {
public:
    std::function<void()> OnAdLoaded;
    std::function<void(const AdError&)> OnAdFailedToLoad;
    std::function<void()> OnAdOpening;
    std::function<void()> OnAdClosed;

    FullScreenAd(AdSdk& sdk, std::string unitId);
    virtual ~FullScreenAd();
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    void LoadAd(const AdRequest& request);
    virtual bool IsLoaded() const;
    // Puts the loaded ad on screen; returns at once. Nothing happens when it is not loaded.
    void Show();
    // The on-screen close control: takes the ad off screen and reports the close.
    void Close();
    // While showing: the pod's next ad takes the screen and its impression and start are told.
    // False, and nothing changes, when the showing ad is the pod's last (or the only one).
    bool NextInPod();
    // The skip control: the showing ad's skip is told and the pod's next ad follows (true);
    // after the last the show ends, reported as a close.
    bool Skip();
    bool IsShowing() const;
    // No notification arrives after this, not even for a load still running.
    void Destroy();

    const std::string& unitId() const { return unitId_; }
    // The creative of a loaded or showing ad (the pod's current one); empty otherwise. Main
    // thread.
    ResolvedAd creative() const;
    // The play time of each ad of the pod still to come after the current one (0: a picture).
    std::vector<double> followingSeconds() const;

protected:
    struct State;
    FullScreenAd() = default;  // a stand-in with no SDK behind it
    AdSdk* sdk_ = nullptr;
    std::string unitId_;
    std::shared_ptr<State> state_;
    // Runs `notify` on the worker unless destroyed by then.
    void Notify(std::function<void()> notify);
    // Tells the current ad's `event` addresses, with its creative as the asset.
    void TrackEvent(const std::string& event);
};

class InterstitialAd : public FullScreenAd {
public:
    using FullScreenAd::FullScreenAd;

protected:
    InterstitialAd() = default;
};

class RewardedAd : public FullScreenAd {
public:
    std::function<void(const Reward&)> OnUserEarnedReward;

    using FullScreenAd::FullScreenAd;
    // The ad has been watched to the end: the reward is earned (once per show).
    void EarnReward();

protected:
    RewardedAd() = default;
};

}  // namespace cw::ads
