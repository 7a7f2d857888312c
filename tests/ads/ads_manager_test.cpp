#include "ads/ads_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/fake_ad_listener.h"
#include "platform/core/world.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class AdsManagerTest : public ::testing::Test {
protected:
    AdsManagerTest() {
        ads = world.CreateObject("AdsManager")->AddComponent<AdsManager>();
        listener = world.CreateObject("Ads")->AddComponent<FakeAdListener>();
    }
    cw::World world;
    AdsManager* ads = nullptr;
    FakeAdListener* listener = nullptr;
};

TEST_F(AdsManagerTest, NewestInstanceIsTheOneCallersReachAndOlderOnesGo) {
    EXPECT_EQ(AdsManager::instance, ads);
    world.Step(0.02f);
    auto* second = world.CreateObject("AdsManager2")->AddComponent<AdsManager>();
    EXPECT_EQ(AdsManager::instance, second);
    EXPECT_EQ(AdmobAdListener::instance, listener);
    // Once the newest has started, the one from an earlier menu visit is gone.
    world.Step(0.02f);
    EXPECT_EQ(world.FindObjectsOfType<AdsManager>(true), std::vector<AdsManager*>{second});
    EXPECT_EQ(AdsManager::instance, second);
}

TEST_F(AdsManagerTest, SurvivesSceneLoadsFromItsFirstFrame) {
    world.Step(0.02f);
    EXPECT_TRUE(ads->gameObject()->persistent());
}

TEST_F(AdsManagerTest, StaticInterstitialReadinessFollowsTheSdkLoadedState) {
    // Still loading, loaded, and no object at all.
    struct Case {
        bool exists;
        bool loaded;
        bool ready;
    };
    for (const Case c :
         {Case{true, false, false}, Case{true, true, true}, Case{false, false, false}}) {
        listener->interstitialStatic.reset();
        if (c.exists) listener->loadStatic(c.loaded);
        EXPECT_EQ(ads->isMenuAdReadyToShow(), c.ready);
        EXPECT_EQ(ads->IsInterstitialAvailable(), c.ready);
    }
}

TEST_F(AdsManagerTest, GamePlayReadinessTakesVideoOrElseStatic) {
    // The listener's video test already answers false while limitAds is set.
    struct Case {
        bool video;
        bool staticLoaded;
        bool ready;
    };
    for (const Case c :
         {Case{true, false, true}, Case{false, true, true}, Case{false, false, false}}) {
        listener->videoAvailable = c.video;
        listener->loadStatic(c.staticLoaded);
        EXPECT_EQ(ads->isGamePlayAdReadyToShow(), c.ready) << c.video << c.staticLoaded;
    }
}

TEST_F(AdsManagerTest, ShowRequestsGoToTheListener) {
    ads->RequestBanner();
    ads->showChartBoostInterstial();
    ads->showStaticIntertial();
    ads->RequestInterstitial();
    EXPECT_THAT(listener->calls, ElementsAre("ShowBannerAd", "ShowStaticAd", "ShowStaticAd",
                                             "RequestIntertialVideoAd"));
}

TEST_F(AdsManagerTest, PlacementAdPrefersVideo) {
    listener->videoAvailable = true;
    ads->ShowPlacementAd();
    listener->videoAvailable = false;
    ads->ShowPlacementAd();
    EXPECT_THAT(listener->calls, ElementsAre("ShowVideoAd", "ShowStaticAd"));
}

TEST_F(AdsManagerTest, RewardedAdShowsOnlyWhenLoadedAndNeverRequestsALoad) {
    ads->ShowRewardedAdd();
    listener->loadRewarded(false);
    ads->ShowRewardedAdd();
    EXPECT_FALSE(ads->isAdReady());
    EXPECT_THAT(listener->calls, IsEmpty());

    listener->loadRewarded(true);
    EXPECT_TRUE(ads->isAdReady());
    ads->ShowRewardedAdd();
    EXPECT_THAT(listener->calls, ElementsAre("ShowRewardedAd"));
}

TEST_F(AdsManagerTest, RemoveBannerHidesTheSameViewThatRequestBannerShowsAgain) {
    ads->RemoveBanner();  // no view yet: nothing to hide
    auto banner = std::make_shared<FakeBanner>();
    listener->bannerView = banner;
    ads->RemoveBanner();
    EXPECT_FALSE(banner->visible);
    EXPECT_EQ(listener->bannerView, banner);  // hidden, not destroyed
    ads->RequestBanner();
    EXPECT_THAT(listener->calls, ElementsAre("ShowBannerAd"));
}

TEST_F(AdsManagerTest, WithoutAListenerEverythingIsQuietAndFalse) {
    listener->loadStatic(true);
    listener->loadRewarded(true);
    listener->videoAvailable = true;
    world.Destroy(listener->gameObject());
    world.Step(0.02f);
    ASSERT_EQ(AdmobAdListener::instance, nullptr);

    EXPECT_FALSE(ads->isMenuAdReadyToShow());
    EXPECT_FALSE(ads->IsInterstitialAvailable());
    EXPECT_FALSE(ads->isGamePlayAdReadyToShow());
    EXPECT_FALSE(ads->isAdReady());
    ads->RequestBanner();
    ads->RemoveBanner();
    ads->showChartBoostInterstial();
    ads->showStaticIntertial();
    ads->ShowPlacementAd();
    ads->RequestInterstitial();
    ads->ShowRewardedAdd();
}

TEST_F(AdsManagerTest, ResetBolsClearsBothFlags) {
    AdsManager::isShowMenuAd = true;
    AdsManager::isRevive = true;
    ads->ResetBols();
    EXPECT_FALSE(AdsManager::isShowMenuAd);
    EXPECT_FALSE(AdsManager::isRevive);
}

}  // namespace
