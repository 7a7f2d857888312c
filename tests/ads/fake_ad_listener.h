/*
 * Replaces real ads with objects whose state a test sets directly. Each Show or Request override
 * on the listener appends its own name to one list, so a test can check which calls came and in
 * what order; the availability query only returns a flag and leaves no entry.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ads/admob_ad_listener.h"

// Ad objects whose loaded state the test sets.
class FakeBanner : public AdBannerView {
public:
    void Show() override { visible = true; }
    void Hide() override { visible = false; }
    bool visible = true;
};

class FakeFullScreenAd : public AdFullScreen {
public:
    explicit FakeFullScreenAd(bool isLoaded) : loaded(isLoaded) {}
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

    // Puts a new ad in place of the earlier one. Passing false leaves a non-null ad that reports
    // not loaded.
    void loadStatic(bool loaded) {
        interstitialStatic = std::make_shared<FakeFullScreenAd>(loaded);
    }
    void loadRewarded(bool loaded) {
        rewardBasedVideo = std::make_shared<FakeFullScreenAd>(loaded);
    }

    bool videoAvailable = false;
    std::vector<std::string> calls;
};
