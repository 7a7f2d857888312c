#include <gtest/gtest.h>

#include <string>

#include "platform/services/application.h"
#include "platform/services/kv_store.h"
#include "platform/ui/graphics.h"
#include "shell/flow/dont_destroy_on_load.h"
#include "shell/flow/mission_ui.h"
#include "shell/flow/privacy_policy_controller.h"
#include "shell/preferences.h"
#include "support/scene_fixture.h"

using namespace cw;

namespace {

const char* kEmpty = R"({"objects": []})";

struct Flow : ::testing::Test {
    TempDir save;
    SceneFixture f;

    void SetUp() override { KvStore::Open(save.file("prefs.db")); }
    // Steps whole frames until `seconds` of time have passed.
    void run(double seconds) { f.step(static_cast<int>(seconds * 60 + 0.5)); }
};

const char* kConsent =
    R"({"objects": [{"name": "pnPrivacy", "components": [{"type": "PrivacyPolicyController"}]}]})";

}  // namespace

TEST_F(Flow, ConsentWaitsOnTheFirstRunAndIsSkippedOnTheNext) {
    f.addScene("Consent", kConsent);
    f.addScene("Splash", kEmpty);
    f.load("Consent");
    run(5);
    EXPECT_EQ(f.world.activeSceneName(), "Consent");

    f.world.FindObjectOfType<PrivacyPolicyController>()->OnClickContinueButton();
    EXPECT_EQ(f.world.activeSceneName(), "Splash");
    KvStore::Close();  // the run ends

    SceneFixture second;  // the next run
    World::Scope inSecond(second.world);
    KvStore::Open(save.file("prefs.db"));
    EXPECT_EQ(KvStore::Current().GetInt("PolicyAgreed", 0), 1);
    second.addScene("Consent", kConsent);
    second.addScene("Splash", kEmpty);
    second.load("Consent");
    second.step();
    EXPECT_EQ(second.world.activeSceneName(), "Splash");
}

TEST_F(Flow, ConsentIsOnDiskWhenContinueReturns) {
    f.addScene("Consent", kConsent);
    f.addScene("Splash", kEmpty);
    f.load("Consent");
    f.step();
    f.world.FindObjectOfType<PrivacyPolicyController>()->OnClickContinueButton();
    // A second reader of the file sees only what was flushed, as the next run would after the
    // game was killed here.
    EXPECT_EQ(KvStore(save.file("prefs.db")).GetInt("PolicyAgreed", 0), 1);
}

TEST_F(Flow, QuitOnTheConsentScreenStoresNoConsent) {
    f.addScene("Consent", kConsent);
    f.addScene("Splash", kEmpty);
    f.load("Consent");
    f.step();
    f.world.FindObjectOfType<PrivacyPolicyController>()->OnClickQuitButton();
    EXPECT_TRUE(Application::QuitRequested());
    EXPECT_FALSE(KvStore::Current().HasKey("PolicyAgreed"));
    EXPECT_EQ(f.world.activeSceneName(), "Consent");
}

TEST_F(Flow, SplashAndLoadingEachWaitThreeSecondsOfGameTime) {
    struct Case {
        const char* scene;
        const char* component;
        const char* next;
    };
    for (const Case c : {Case{"Splash", "SplashScene", "MainMenu"},
                         Case{"LoadingScene", "LoadingScene", "GamePlay"}}) {
        SCOPED_TRACE(c.scene);
        SceneFixture g;
        g.addScene(c.scene, std::string(R"({"objects": [{"name": "C", "components": [{"type": ")") +
                                c.component + R"("}]}]})");
        g.addScene(c.next, kEmpty);
        g.load(c.scene);
        g.step(178);  // 2.97 s
        EXPECT_EQ(g.world.activeSceneName(), c.scene);
        g.step(4);
        EXPECT_EQ(g.world.activeSceneName(), c.next);
    }
}

// The loading bar used to stand full from the first frame; it fills with the wait instead.
TEST_F(Flow, LoadingBarFillsOverTheWait) {
    f.addScene("LoadingScene", R"({"objects": [
      {"name": "C", "components": [{"type": "LoadingScene", "progressBar": "Bar"}]},
      {"name": "Bar", "components": [{"type": "Image"}]}]})");
    f.addScene("GamePlay", kEmpty);
    f.load("LoadingScene");
    f.step();
    const auto* bar = f.find("Bar")->GetComponent<Image>();
    EXPECT_LT(bar->fillAmount, 0.02f);
    for (const double at : {0.75, 1.5, 2.25}) {
        run(0.75);
        EXPECT_NEAR(bar->fillAmount, at / 3, 0.02) << at;
    }
    run(0.7);
    EXPECT_GT(bar->fillAmount, 0.97f);
    EXPECT_LE(bar->fillAmount, 1.0f);
}

TEST_F(Flow, OnlyTheFirstKeptObjectOfTheRunSurvives) {
    f.addScene(
        "A", R"({"objects": [{"name": "Keeper", "components": [{"type": "DontDestroyOnLoad"}]}]})");
    f.addScene(
        "B",
        R"({"objects": [{"name": "OtherKeeper", "components": [{"type": "DontDestroyOnLoad"}]}]})");
    f.load("A");
    GameObject* first = f.find("Keeper");
    f.load("B");
    f.load("A");
    f.step();
    EXPECT_EQ(f.world.FindObjectsOfType<DontDestroyOnLoad>(true).size(), 1u);
    EXPECT_EQ(f.find("Keeper"), first);
    EXPECT_EQ(f.find("OtherKeeper"), nullptr);
    EXPECT_EQ(f.log.count("Dont destroy : Keeper"), 2);
    EXPECT_EQ(f.log.count("Dont destroy : OtherKeeper"), 1);
}

TEST_F(Flow, BriefingOpensOnTheSavedLevelsText) {
    f.addScene("GamePlay", R"({"objects": [
      {"name": "Mission", "components": [{"type": "MissionUI", "txtMission": "pnMission/Text",
          "panelMission": "pnMission", "missions": ["one", "two", "three"]}]},
      {"name": "pnMission", "active": false, "children": [{"name": "Text", "components": [{"type": "Text"}]}]}]})");
    struct Case {
        int level;
        const char* text;  // "" when the level has no text
    };
    for (const Case c : {Case{3, "three"}, Case{1, "one"}, Case{4, ""}}) {
        Preferences::Instance().SetLevel(c.level);
        f.load("GamePlay");
        f.step();
        EXPECT_TRUE(f.find("pnMission")->activeSelf());
        EXPECT_EQ(f.find("pnMission/Text")->GetComponent<Text>()->text, c.text)
            << "level " << c.level;
    }
    EXPECT_TRUE(f.log.contains("MissionUI: no briefing text for level 4"));
}
