#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ad_constants.h"
#include "ads/ad_controller.h"
#include "ads/admob_ad_listener.h"
#include "ads/plugin_ads_testing.h"
#include "ads/plugin_callback_test.h"
#include "ads/plugin_references_script.h"
#include "platform/core/time.h"
#include "platform/services/analytics.h"
#include "platform/ui/graphics.h"
#include "support/scene_fixture.h"

using namespace cw;

namespace {

class RecordingListener : public AdmobAdListener {
public:
    std::vector<std::string> calls;
    void ShowBannerAd() override { calls.push_back("banner"); }
    void ShowStaticAd() override { calls.push_back("static"); }
    void ShowVideoAd() override { calls.push_back("video"); }
    void ShowRewardedAd() override { calls.push_back("rewarded"); }
};

// The first scene with the ad controller, the listener and the test panel, its panel disabled.
struct Panel : ::testing::Test {
    SceneFixture f;
    RecordingListener* listener = nullptr;

    void SetUp() override {
        f.addPrefab("NoVideoDialog", R"({"name": "NoVideoDialog", "tag": "NoAdsAlert"})");
        f.addScene("Startup", R"({"objects": [
          {"name": "Ads", "components": [{"type": "AdController"}, {"type": "PluginReferencesScript"},
            {"type": "QuorAnalysisManager"}]},
          {"name": "Callbacks", "components": [
            {"type": "PluginCallBackTest", "noVideoDialog": "NoVideoDialog", "timer": "Callbacks/Timer"}],
           "children": [{"name": "Timer", "components": [{"type": "Text"}]}]},
          {"name": "Panel", "active": false, "components": [
            {"type": "PluginAdsTesting", "timer": "Panel/Timer"}],
           "children": [{"name": "Timer", "components": [{"type": "Text"}]}]}]})");
        f.load("Startup");
        listener = f.find("Ads")->AddComponent<RecordingListener>();
    }
    PluginAdsTesting& panel() { return *f.find("Panel")->GetComponent<PluginAdsTesting>(); }
    PluginCallBackTest& callbacks() { return *PluginCallBackTest::instance; }
    const std::vector<Analytics::Event>& analytics() {
        return f.world.context().Get<Analytics>().sent();
    }
};

}  // namespace

TEST_F(Panel, ButtonsDriveTheControllersPlacements) {
    using S = AdConstants::States;
    struct Case {
        void (PluginAdsTesting::*button)();
        S state;
        const char* shown;  // empty: nothing
    };
    const Case cases[] = {
        {&PluginAdsTesting::onGameOver, S::OnGameOver, "video"},
        {&PluginAdsTesting::onHalfSummary, S::OnHalfSummaryMenu, "video"},
        {&PluginAdsTesting::onMainMenu, S::OnMainMenu, "static"},
        {&PluginAdsTesting::onRewardedAd, S::OnRewarded, "rewarded"},
        {&PluginAdsTesting::onPlay, S::OnPlaying, ""},
        {&PluginAdsTesting::onBecomeActive, S::OnBecomeActive, ""},
        {&PluginAdsTesting::NetCheck, S::InternetCheck, ""},
    };
    for (const Case& c : cases) {
        listener->calls.clear();
        (panel().*c.button)();
        EXPECT_EQ(AdConstants::currentState, c.state);
        EXPECT_EQ(listener->calls, std::string(c.shown).empty()
                                       ? std::vector<std::string>{}
                                       : std::vector<std::string>{c.shown});
    }
    listener->calls.clear();
    panel().showBanner();
    panel().showNativeBanner();
    panel().hideNativeBanner();
    panel().rateMenu();
    EXPECT_EQ(listener->calls, std::vector<std::string>{"banner"});
}

TEST_F(Panel, TheCallbackTimerCountsUntilThePanelIsFirstEnabledThenTheTimeScaleShows) {
    f.step(30);
    EXPECT_EQ(f.find("Callbacks/Timer")->GetComponent<Text>()->text, "0.50");
    f.find("Panel")->SetActive(true);
    EXPECT_TRUE(PluginReferencesScript::Instance->threshholdTime);
    panel().time0();
    f.step(30);
    EXPECT_EQ(f.find("Callbacks/Timer")->GetComponent<Text>()->text, "0.50");
    EXPECT_EQ(f.find("Panel/Timer")->GetComponent<Text>()->text, "time: 0");
    panel().time1();
    f.step();
    EXPECT_EQ(f.find("Panel/Timer")->GetComponent<Text>()->text, "time: 1");
}

TEST_F(Panel, TheCallbacksLogWhatTheControllerRelays) {
    AdConstants::sawRewardedAd = true;
    AdController::instance->GaveReward();
    EXPECT_TRUE(f.log.contains("-------------Gave Rewards--------------"));
    EXPECT_EQ(callbacks().val, 40);
    EXPECT_FALSE(AdConstants::sawRewardedAd);

    AdController::instance->CancelRewardedAd();
    EXPECT_TRUE(f.log.contains("Cancelled rewarded ad"));

    // One dialog however often no video is available; each time is reported.
    AdController::instance->NoRewardedAdAvailable();
    AdController::instance->NoRewardedAdAvailable();
    EXPECT_EQ(f.log.count("No Rewards"), 2);
    int dialogs = 0;
    for (GameObject* o : f.world.AllObjects(true)) dialogs += o->tag() == "NoAdsAlert";
    EXPECT_EQ(dialogs, 1);
    int noReward = 0;
    for (const auto& e : analytics())
        for (const auto& [key, value] : e.parameters) noReward += value == "NO_REWARD";
    EXPECT_EQ(noReward, 2);
}

TEST_F(Panel, WithoutSubscribersNoRewardSendsNoAnalytics) {
    f.find("Callbacks")->SetActive(false);  // leaves every list
    EXPECT_FALSE(AdController::noRewardedVideoMethod.HasSubscribers());
    AdController::instance->NoRewardedAdAvailable();
    EXPECT_TRUE(analytics().empty());
    EXPECT_FALSE(f.log.contains("No Rewards"));
}
