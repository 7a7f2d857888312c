#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ad_controller.h"
#include "ads/admob_ad_listener.h"
#include "support/scene_fixture.h"

using namespace cw;

namespace {

const char* kFirstLine =
    "You might haven't written code for scene loading in PluginCallBackManager like I did in "
    "SceneLoadingScript.";
const char* kSecondLine = "-> Add SceneLoadingScript Logic in PluginCallBackManager";

class RecordingListener : public AdmobAdListener {
public:
    std::vector<std::string> shown;
    void ShowStaticAd() override { shown.push_back("static"); }
    void ShowVideoAd() override { shown.push_back("video"); }
    void ShowRewardedAd() override { shown.push_back("rewarded"); }
};

struct Startup : ::testing::Test {
    SceneFixture f;

    void addStartup(bool loaderEnabled) {
        f.addScene("Startup", std::string(R"({"objects": [
          {"name": "Ads", "components": [{"type": "AdController"}]},
          {"name": "Loader", "components": [{"type": "SceneLoadingScript", "enabled": )") +
                                  (loaderEnabled ? "true" : "false") + "}]}]}");
        f.addScene("Next", R"({"objects": [{"name": "Marker"}]})");
    }
};

}  // namespace

TEST_F(Startup, HandsOverToTheNextSceneOneRealSecondAfterWaking) {
    addStartup(true);
    f.load("Startup");
    f.world.clock().timeScale = 0;  // real time, so a stopped game clock does not hold it up
    f.step(59);
    EXPECT_EQ(f.world.activeSceneName(), "Startup");
    f.step(3);  // the load started at 1 s completes at the end of the next frame
    EXPECT_EQ(f.world.activeSceneName(), "Next");
    // The controller is kept; the loader went with its scene and left the list.
    ASSERT_NE(AdController::instance, nullptr);
    EXPECT_TRUE(AdController::instance->gameObject()->persistent());
    EXPECT_FALSE(AdController::loadNextScene.HasSubscribers());
    EXPECT_FALSE(f.log.contains(kFirstLine));
}

TEST_F(Startup, WithoutAnEnabledLoaderTheAppStaysAndTwoErrorsAreLogged) {
    addStartup(false);
    f.load("Startup");
    f.step(180);
    EXPECT_EQ(f.world.activeSceneName(), "Startup");
    const auto lines = f.log.lines();
    const auto first = std::find(lines.begin(), lines.end(), kFirstLine);
    ASSERT_NE(first, lines.end());
    ASSERT_NE(first + 1, lines.end());
    EXPECT_EQ(*(first + 1), kSecondLine);
    EXPECT_EQ(f.log.count(kFirstLine), 1);
}

TEST(SubscriberListTest, CallsInOrderAndLeavingRemovesOnlyThatOwner) {
    SubscriberList list;
    std::string calls;
    int a = 0, b = 0;
    list.Subscribe(&a, [&] { calls += "a"; });
    list.Subscribe(&b, [&] { calls += "b"; });
    list.Subscribe(&a, [&] { calls += "A"; });
    list.Invoke();
    list.Unsubscribe(&a);      // the most recent entry of that owner
    list.Unsubscribe(&calls);  // never joined: nothing happens
    list.Invoke();
    EXPECT_EQ(calls, "abAab");
}

namespace {
struct Placement : ::testing::Test {
    World world;
    GameObject* o = world.CreateObject("Ads");
    AdController* controller = o->AddComponent<AdController>();
};
}  // namespace

TEST_F(Placement, PausePlacementsAlternateStartingWithTheStaticInterstitial) {
    auto* listener = o->AddComponent<RecordingListener>();
    using S = AdConstants::States;
    for (int i = 0; i < 5; ++i) controller->ShowFullScreenAd(S::OnPause);
    EXPECT_EQ(listener->shown,
              (std::vector<std::string>{"static", "video", "static", "video", "static"}));
    EXPECT_EQ(controller->staticAdCount, 6);
}

TEST_F(Placement, EachStateShowsItsFormatOrNothing) {
    auto* listener = o->AddComponent<RecordingListener>();
    using S = AdConstants::States;
    const std::pair<S, const char*> cases[] = {
        {S::OnGameOver, "video"},  {S::OnHalfSummaryMenu, "video"},
        {S::OnMainMenu, "static"}, {S::OnRewarded, "rewarded"},
        {S::OnPlaying, ""},        {S::OnBecomeActive, ""},
        {S::OnMoreGames, ""},      {S::Default, ""},
        {S::InternetCheck, ""},
    };
    for (const auto& [state, format] : cases) {
        listener->shown.clear();
        controller->ShowFullScreenAd(state);
        EXPECT_EQ(AdConstants::currentState, state);
        EXPECT_EQ(listener->shown, std::string(format).empty() ? std::vector<std::string>{}
                                                               : std::vector<std::string>{format})
            << static_cast<int>(state);
    }
}

TEST_F(Placement, WithoutAListenerNothingChanges) {
    ASSERT_EQ(AdmobAdListener::instance, nullptr);
    controller->ShowFullScreenAd(AdConstants::States::OnPause);
    controller->ShowBannerAd();
    controller->HideBannerAd();
    EXPECT_EQ(controller->staticAdCount, 1);
    LogCapture log;
    EXPECT_FALSE(controller->isRewardedVideoAvailable());
    EXPECT_TRUE(log.contains("rewarded not available"));
}

TEST_F(Placement, RewardedAvailabilityIsTheListenersTwoFlags) {
    auto* listener = o->AddComponent<RecordingListener>();
    struct Case {
        bool load, loaded, available;
    };
    for (const Case c :
         {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
        listener->loadRewardedAd = c.load;
        listener->isAdmobRewardedAdLoaded = c.loaded;
        LogCapture log;
        EXPECT_EQ(controller->isRewardedVideoAvailable(), c.available);
        EXPECT_TRUE(log.contains(c.available ? "rewarded Available" : "rewarded not available"));
    }
}
