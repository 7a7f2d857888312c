/*
 * Lets a test drive code that talks to an AdmobAdListener without loading a real ad. The test
 * fills the listener's ad slots through loadStatic and loadRewarded, sets videoAvailable, and
 * afterwards reads calls to see which requests arrived and in what order. The overrides only log
 * or answer from these fields, so an ad's loaded state changes only when the test changes it.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ads/admob_ad_listener.h"

// Ad objects with no SDK behind them, whose state the test sets.
class FakeBanner : public cw::ads::BannerView {
public:
    void Show() override { visible = true; }
    void Hide() override { visible = false; }
    bool IsVisible() const override { return visible; }
    bool visible = true;
};

class FakeInterstitial : public cw::ads::InterstitialAd {
public:
    explicit FakeInterstitial(bool isLoaded) : loaded(isLoaded) {}
    bool IsLoaded() const override { return loaded; }
    bool loaded;
};

class FakeRewarded : public cw::ads::RewardedAd {
public:
    explicit FakeRewarded(bool isLoaded) : loaded(isLoaded) {}
    bool IsLoaded() const override { return loaded; }
    bool loaded;
};

// Records what the ads manager asks of the listener.
class FakeAdListener : public AdmobAdListener {
public:
    void ShowBannerAd() override { calls.push_back("ShowBannerAd"); }
    void ShowStaticAd() override { calls.push_back("ShowStaticAd"); }
    void ShowVideoAd() override { calls.push_back("ShowVideoAd"); }
    void ShowRewardedAd() override { calls.push_back("ShowRewardedAd"); }
    void RequestIntertialVideoAd() override { calls.push_back("RequestIntertialVideoAd"); }
    bool IsVideoAdAvailAble() override { return videoAvailable; }

    // False still puts an object in the slot, one that answers IsLoaded with false; it does not
    // leave the slot null.
    void loadStatic(bool loaded) {
        interstitialStatic = std::make_shared<FakeInterstitial>(loaded);
    }
    void loadRewarded(bool loaded) { rewardBasedVideo = std::make_shared<FakeRewarded>(loaded); }

    bool videoAvailable = false;
    std::vector<std::string> calls;
};
