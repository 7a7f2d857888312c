#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/admob_ad_listener.h"
#include "ads/ads_manager.h"
#include "platform/core/time.h"
#include "platform/services/application.h"
#include "platform/services/kv_store.h"
#include "platform/ui/graphics.h"
#include "shell/menus/level_selection.h"
#include "shell/preferences.h"
#include "support/scene_fixture.h"

using namespace cw;

namespace {

std::string levelButton(int n) {
    return R"({"name": "btnLevel)" + std::to_string(n) + R"(", "components": [
        {"type": "RectTransform"}, {"type": "Image"},
        {"type": "Button", "onClick": [{"target": "Canvas/panelLevel", "component": "LevelSelection",
                                        "op": "btnSelectLevel", "arg": )" +
           std::to_string(n) + R"(}]}],
      "children": [{"name": "lock", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]})";
}

// A level list of three buttons, shown at load.
std::string menuScene(bool multipleLocks) {
    return R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "MainMenu", "active": false},
      {"name": "viewingAd", "active": false},
      {"name": "panelLevel", "components": [{"type": "LevelSelection",
          "mainMenu": "Canvas/MainMenu", "levelSelection": "Canvas/panelLevel",
          "viewingAd": "Canvas/viewingAd", "promoIcon": "Canvas/panelLevel/promoIcon",
          "levels": ["Canvas/panelLevel/btnLevel1", "Canvas/panelLevel/btnLevel2", "Canvas/panelLevel/btnLevel3"],
          "lockSprite": "images/lock.png", "multipleLocks": )" +
           std::string(multipleLocks ? "true" : "false") + R"(,
          "multipleLockSprite": ["images/lock1.png", "images/lock2.png", "images/lock3.png"]}],
        "children": [{"name": "promoIcon", "active": false}, )" +
           levelButton(1) + "," + levelButton(2) + "," + levelButton(3) + R"(]}]}]})";
}

class FakeInterstitial : public AdFullScreen {
public:
    bool IsLoaded() const override { return true; }
};

class FakeListener : public AdmobAdListener {
public:
    int staticShown = 0;
    void ShowStaticAd() override { ++staticShown; }
};

struct LevelList : ::testing::Test {
    TempDir save;
    SceneFixture f;

    void SetUp() override {
        KvStore::Open(save.file("prefs.db"));
        for (const char* p :
             {"images/lock.png", "images/lock1.png", "images/lock2.png", "images/lock3.png"})
            f.data.write(p, "png");
        f.addScene("MainMenu", menuScene(false));
        f.addScene("Multi", menuScene(true));
        f.addScene("LoadingScene", R"({"objects": []})");
    }
    Button* button(int n) {
        return f.find("Canvas/panelLevel/btnLevel" + std::to_string(n))->GetComponent<Button>();
    }
    GameObject* lock(int n) {
        return f.find("Canvas/panelLevel/btnLevel" + std::to_string(n) + "/lock");
    }
    void open(const std::string& scene, int levelUnlock) {
        Preferences::Instance().SetLevelUnlock(levelUnlock);
        f.load(scene);
        f.step();
    }
};

}  // namespace

TEST_F(LevelList, LocksEveryLevelAboveTheHighestUnlocked) {
    struct Case {
        int levelUnlock;
        int playable;  // levels 1..playable are open
    };
    for (const Case c : {Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{7, 3}}) {
        SCOPED_TRACE("LevelUnlock " + std::to_string(c.levelUnlock));
        open("MainMenu", c.levelUnlock);
        for (int n = 1; n <= 3; ++n) {
            const bool open = n <= c.playable;
            EXPECT_EQ(button(n)->interactable, open) << "level " << n;
            // An open level hides its lock; a locked one keeps it shown, with the common picture.
            EXPECT_EQ(lock(n)->activeSelf(), !open) << "level " << n;
            if (!open) {
                EXPECT_EQ(lock(n)->GetComponent<Image>()->sprite.path, "images/lock.png");
            }
        }
        EXPECT_TRUE(f.find("Canvas/panelLevel/promoIcon")->activeSelf());
    }
}

TEST_F(LevelList, MultipleLocksGiveEachLevelItsOwnPicture) {
    open("Multi", 1);
    EXPECT_EQ(lock(2)->GetComponent<Image>()->sprite.path, "images/lock2.png");
    EXPECT_EQ(lock(3)->GetComponent<Image>()->sprite.path, "images/lock3.png");
}

TEST_F(LevelList, PickedLevelIsDurableBeforeTheLoadingSceneStarts) {
    open("MainMenu", 8);
    // What a restart at the moment the loading scene starts would read from the file.
    int storedAtLoad = -1;
    f.world.onSceneLoaded = [&](const std::string& scene) {
        if (scene == "LoadingScene")
            storedAtLoad = KvStore(save.file("prefs.db")).GetInt("level", 0);
    };
    f.world.FindObjectOfType<LevelSelection>()->btnSelectLevel(4);
    f.step();
    EXPECT_EQ(f.world.activeSceneName(), "LoadingScene");
    EXPECT_EQ(storedAtLoad, 4);
    EXPECT_TRUE(Application::IsBusy());
}

TEST_F(LevelList, LoadedInterstitialShowsTheCoverThenTheAdHalfASecondLater) {
    GameObject* ads = f.world.CreateObject("Ads");
    ads->AddComponent<AdsManager>();
    auto* listener = ads->AddComponent<FakeListener>();
    listener->interstitialStatic = std::make_shared<FakeInterstitial>();
    f.world.DontDestroyOnLoad(ads);

    open("MainMenu", 1);
    GameObject* cover = f.find("Canvas/viewingAd");
    EXPECT_TRUE(cover->activeSelf());
    f.step(20);  // 0.35 s
    EXPECT_EQ(listener->staticShown, 0);
    f.step(12);  // past 0.5 s
    EXPECT_EQ(listener->staticShown, 1);
    EXPECT_FALSE(cover->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.0f);  // the menu keeps running
}

TEST_F(LevelList, WithoutAnInterstitialNoCoverIsShown) {
    GameObject* ads = f.world.CreateObject("Ads");
    ads->AddComponent<AdsManager>();
    auto* listener = ads->AddComponent<FakeListener>();
    f.world.DontDestroyOnLoad(ads);
    open("MainMenu", 1);
    f.step(40);
    EXPECT_FALSE(f.find("Canvas/viewingAd")->activeSelf());
    EXPECT_EQ(listener->staticShown, 0);
}
