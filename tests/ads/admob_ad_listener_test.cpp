#include "ads/admob_ad_listener.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "ads/ad_constants.h"
#include "ads/ads_manager.h"
#include "ads/internet_check.h"
#include "ads/listener_fixture.h"
#include "ads/mediation_initialization.h"
#include "platform/ads/ad_sdk.h"
#include "platform/services/analytics.h"
#include "platform/services/device.h"
#include "platform/services/dispatcher.h"
#include "platform/services/http_client.h"
#include "platform/settings/settings.h"

using namespace cw;

TEST_F(Listener, StartsTheSdkOnceOnlineAndLoadsEveryFormat) {
    launch();
    ASSERT_TRUE(until([&] {
        return loaded(ads->bannerView) && loaded(ads->nativeBannerView) &&
               loaded(ads->interstitialStatic) && loaded(ads->interstitialVideo) &&
               ads->isAdmobRewardedAdLoaded;
    }));
    frames(0.1);  // the loaded notifications' hand-over
    EXPECT_EQ(f.log.count("------Initializing Admob------"), 1);
    EXPECT_EQ(f.log.count("Adapter: VastAdServer  ready."), 1);
    EXPECT_EQ(f.log.count("------Admob Initialized Successful------"), 1);
    EXPECT_TRUE(MediationInitialization::Instance->isMediationInitialized);
    EXPECT_TRUE(ads->bannerView->IsVisible());
    // The native banner is hidden as soon as it loads.
    EXPECT_TRUE(f.log.contains("Hide ad"));
    EXPECT_FALSE(ads->nativeBannerView->IsVisible());
    EXPECT_EQ(ads->nativeBannerView->size(), ads::AdSize::MediumRectangle());
    EXPECT_EQ(ads->nativeBannerView->position(), ads::AdPosition::BottomLeft);
    EXPECT_EQ(ads->bannerView->size(), ads::AdSize::Banner());
    EXPECT_EQ(ads->bannerView->unitId(), "fill/banner");
    EXPECT_TRUE(loaded(ads->rewardBasedVideo));
}

TEST_F(Listener, OfflineNothingIsLoadedOrShownAndTheSdkStaysDown) {
    launch({.online = false});
    frames(0.5);
    ads->ShowBannerAd();
    ads->ShowStaticAd();
    ads->ShowVideoAd();
    ads->ShowRewardedAd();
    frames(0.3);
    EXPECT_EQ(f.log.count("------Initializing Admob------"), 0);
    EXPECT_FALSE(ads->bannerView || ads->nativeBannerView || ads->interstitialStatic ||
                 ads->interstitialVideo || ads->rewardBasedVideo);
    EXPECT_EQ(reports("ADMOB_BANNER") + reports("ADMOB_STATIC"), 0);
}

struct StartupLoadCase {
    const char* name;
    Launch launch;
    bool video, rewarded;
    const char *banner, *interstitial, *rewardedUnit;
};

void PrintTo(const StartupLoadCase& c, std::ostream* os) { *os << c.name; }

class StartupLoad : public Listener, public ::testing::WithParamInterface<StartupLoadCase> {};

TEST_P(StartupLoad, MakesTheFormatsTheFlagsAllowWithTheirUnits) {
    const StartupLoadCase& c = GetParam();
    launch(c.launch);
    ASSERT_TRUE(until([&] { return loaded(ads->interstitialStatic) && loaded(ads->bannerView); }));
    frames(0.3);
    EXPECT_TRUE(ads->nativeBannerView);
    EXPECT_EQ(ads->nativeBannerView->unitId(), "fill/native");  // never a test unit
    EXPECT_EQ(ads->bannerView->unitId(), c.banner);
    EXPECT_EQ(ads->interstitialStatic->unitId(), c.interstitial);
    EXPECT_EQ(ads->interstitialVideo != nullptr, c.video);
    EXPECT_EQ(ads->rewardBasedVideo != nullptr, c.rewarded);
    if (c.rewarded) {
        EXPECT_EQ(ads->rewardBasedVideo->unitId(), c.rewardedUnit);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Flags, StartupLoad,
    ::testing::Values(
        StartupLoadCase{
            "Configured", {}, true, true, "fill/banner", "fill/static", "fill/rewarded"},
        StartupLoadCase{
            "LimitAds", {.limitAds = true}, false, false, "fill/banner", "fill/static", ""},
        StartupLoadCase{"NoRewardedLoad",
                        {.loadRewardedAd = false},
                        true,
                        false,
                        "fill/banner",
                        "fill/static",
                        ""},
        StartupLoadCase{"TestMode",
                        {.testMode = true},
                        true,
                        true,
                        "test/banner",
                        "test/interstitial",
                        "test/rewarded"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Listener, WithLimitAdsTheVideoFormatsAreNeverShown) {
    launch({.limitAds = true});
    ASSERT_TRUE(until([&] { return loaded(ads->interstitialStatic); }));
    ads->ShowVideoAd();
    ads->ShowRewardedAd();
    frames(0.3);
    EXPECT_FALSE(ads->interstitialVideo || ads->rewardBasedVideo);
    // The explicit request still loads a video interstitial, which is never shown.
    MediationInitialization::Instance->isMediationInitialized = true;
    ads->RequestIntertialVideoAd();
    ASSERT_TRUE(until([&] { return loaded(ads->interstitialVideo); }));
    EXPECT_FALSE(ads->IsVideoAdAvailAble());
    ads->ShowVideoAd();
    EXPECT_FALSE(ads->interstitialVideo->IsShowing());
    EXPECT_EQ(reports("ADMOB_VIDEO"), 0);
}

struct CloseCase {
    const char* name;
    bool video;
    bool onlineAtClose;
};

void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class InterstitialClose : public Listener, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(InterstitialClose, ReloadsOnlyWhileOnline) {
    const CloseCase& c = GetParam();
    launch();
    auto& slot = c.video ? ads->interstitialVideo : ads->interstitialStatic;
    ASSERT_TRUE(until([&] { return loaded(slot); }));
    const auto shown = slot;
    c.video ? ads->ShowVideoAd() : ads->ShowStaticAd();
    EXPECT_TRUE(shown->IsShowing());
    EXPECT_TRUE(c.video ? ads->videoAdOpened : ads->staticAdOpened);
    EXPECT_EQ(reports(c.video ? "ADMOB_VIDEO" : "ADMOB_STATIC"), 1);
    InternetCheck::Instance->isInternetAvailable = c.onlineAtClose;
    shown->Close();  // the on-screen close control
    ASSERT_TRUE(until([&] { return !(c.video ? ads->videoAdOpened : ads->staticAdOpened); }));
    if (c.onlineAtClose) {
        ASSERT_TRUE(until([&] { return loaded(slot); }));
        EXPECT_NE(slot, shown);
    } else {
        frames(0.5);
        EXPECT_EQ(slot, shown);
        EXPECT_FALSE(slot->IsLoaded());
        // Back online, the next show asks for one and shows nothing now.
        InternetCheck::Instance->isInternetAvailable = true;
        c.video ? ads->ShowVideoAd() : ads->ShowStaticAd();
        EXPECT_EQ(slot, shown);
        ASSERT_TRUE(until([&] { return loaded(slot); }));
        EXPECT_NE(slot, shown);
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, InterstitialClose,
                         ::testing::Values(CloseCase{"StaticOnline", false, true},
                                           CloseCase{"StaticOffline", false, false},
                                           CloseCase{"VideoOnline", true, true},
                                           CloseCase{"VideoOffline", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Listener, ARewardEarnedThenClosedIsHeardOnceAsTrueAndTheNextLoads) {
    launch();
    ASSERT_TRUE(until([&] { return loaded(ads->rewardBasedVideo); }));
    const auto shown = ads->rewardBasedVideo;
    ads->ShowRewardedAd();
    EXPECT_EQ(reports("ADMOB_REWARDED"), 1);
    shown->EarnReward();
    shown->Close();
    ASSERT_TRUE(until([&] { return ads->rewardBasedVideo != shown; }));
    EXPECT_EQ(manager->outcomes, std::vector<bool>{true});
    EXPECT_TRUE(AdConstants::sawRewardedAd);
    EXPECT_FALSE(AdConstants::sawCompleteRewardedAd);
    EXPECT_TRUE(until([&] { return loaded(ads->rewardBasedVideo); }));
}

TEST_F(Listener, ARewardedAdClosedEarlyIsHeardAsFalse) {
    launch();
    ASSERT_TRUE(until([&] { return loaded(ads->rewardBasedVideo); }));
    const auto shown = ads->rewardBasedVideo;
    ads->ShowRewardedAd();
    shown->Close();
    ASSERT_TRUE(until([&] { return !manager->outcomes.empty(); }));
    frames(0.2);
    EXPECT_EQ(manager->outcomes, std::vector<bool>{false});
    EXPECT_FALSE(AdConstants::sawRewardedAd);
}

TEST_F(Listener, ClosedReportedBeforeRewardIsHeardAsFalseThenTrue) {
    launch({.online = false});
    ads->HandleRewardBasedVideoClosed();
    ads->HandleRewardBasedVideoRewarded({});
    ASSERT_TRUE(until([&] { return manager->outcomes.size() >= 2; }));
    EXPECT_EQ(manager->outcomes, (std::vector<bool>{false, true}));
    // It stays set until the next rewarded ad closes.
    EXPECT_TRUE(AdConstants::sawCompleteRewardedAd);
}

TEST_F(Listener, AHiddenBannerLoadsHiddenAndShowsWhenAsked) {
    launch({.showBannerOnAwake = false});
    ASSERT_TRUE(until([&] { return loaded(ads->bannerView); }));
    frames(0.1);
    EXPECT_FALSE(ads->bannerView->IsVisible());
    const auto view = ads->bannerView;
    ads->ShowBannerAd();
    EXPECT_TRUE(ads->bannerView->IsVisible());
    EXPECT_EQ(ads->bannerView, view);
    EXPECT_EQ(reports("ADMOB_BANNER"), 1);
    ads->setPosition(true);
    EXPECT_EQ(ads->bannerView->position(), ads::AdPosition::TopRight);
    ads->setPosition(false);
    EXPECT_EQ(ads->bannerView->position(), ads::AdPosition::Top);
}

TEST_F(Listener, AFailedLoadLogsTheSdksMessageAndStaysUnloaded) {
    launch({.limitAds = false});
    ASSERT_TRUE(until([&] { return loaded(ads->interstitialStatic); }));
    ads->admobStatic = "nofill";
    ads->admobRewarded = "bad-xml";
    LogCapture log;
    ads->StartCoroutine(ads->RequestStaticAd());
    ads->StartCoroutine(ads->RequestAdmobRewardedAd());
    const auto failures = [&] {
        int n = 0;
        for (const auto& line : log.lines()) n += line.rfind("Response info: ", 0) == 0;
        return n;
    };
    ASSERT_TRUE(until([&] { return failures() >= 2; }));
    frames(0.2);
    EXPECT_EQ(failures(), 2);
    EXPECT_FALSE(ads->interstitialStatic->IsLoaded());
    EXPECT_FALSE(ads->isAdmobRewardedAdLoaded);
}

TEST_F(Listener, BeforeTheSdkHasStartedAnInterstitialRequestReprobes) {
    launch({.online = false});
    const std::size_t before = analytics().size();
    ads->RequestIntertialVideoAd();
    EXPECT_FALSE(ads->showBannerOnAwake);
    ASSERT_TRUE(until([&] { return analytics().size() > before; }));
    EXPECT_FALSE(ads->interstitialStatic || ads->interstitialVideo);
}

TEST_F(Listener, NotificationsForAListenerThatHasGoneAreDropped) {
    launch();
    ads->admobStatic = "wrap/4/fill/static";
    ads->StartCoroutine(ads->RequestStaticAd());
    f.world.Destroy(ads->gameObject());
    frames(0.8);
    EXPECT_EQ(AdmobAdListener::instance, nullptr);
}
