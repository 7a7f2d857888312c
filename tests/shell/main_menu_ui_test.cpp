#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ads_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/time.h"
#include "platform/services/kv_store.h"
#include "platform/services/open_url.h"
#include "platform/settings/settings.h"
#include "shell/menus/main_menu_ui.h"
#include "shell/preferences.h"
#include "support/scene_fixture.h"

using namespace cw;

namespace {

const char* kMenu = R"({"objects": [
  {"name": "Menu", "components": [{"type": "MainMenuUI", "MainMenu": "Canvas/MainMenu",
      "rate_Us_Panel": "Canvas/rate_Us_Panel", "promoIcon": "Canvas/promoIcon", "adsManager": "AdsManager"}]},
  {"name": "Canvas", "children": [
    {"name": "MainMenu"}, {"name": "rate_Us_Panel"}, {"name": "promoIcon", "active": false}]}
]})";

struct MainMenu : ::testing::Test {
    SceneFixture f;
    std::vector<std::string> opened;

    void SetUp() override {
        f.addPrefab("AdsManager",
                    R"({"name": "AdsManager", "components": [{"type": "AdsManager"}]})");
        f.addScene("MainMenu", kMenu);
        f.addScene("Other", R"({"objects": []})");
        SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void visit() {
        f.load("MainMenu");
        f.step();
    }
};

}  // namespace

TEST_F(MainMenu, EveryEighthVisitAsksForARating) {
    struct Case {
        int stored;
        bool asks;
    };
    for (const Case c : {Case{7, true}, Case{8, false}, Case{15, true}}) {
        Preferences::Instance().SetRateUs(c.stored);
        f.log.clear();
        visit();
        const int now = c.stored + 1;
        EXPECT_EQ(KvStore::Current().GetInt("rateUs", 0), now);
        EXPECT_TRUE(f.log.contains(std::to_string(now)));
        EXPECT_EQ(f.log.contains("in rateus"), c.asks) << "rateUs " << now;
    }
}

TEST_F(MainMenu, StartResetsThePlayStateAndEachVisitMakesANewAdsManager) {
    Time::setTimeScale(0);
    cw::AudioListener::setPause(true);
    visit();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(cw::AudioListener::pause());
    EXPECT_FALSE(f.find("Canvas/rate_Us_Panel")->activeSelf());
    EXPECT_TRUE(f.find("Canvas/promoIcon")->activeSelf());
    AdsManager* first = AdsManager::instance;
    ASSERT_NE(first, nullptr);

    f.load("Other");
    visit();
    EXPECT_NE(AdsManager::instance, nullptr);
    EXPECT_NE(AdsManager::instance, first);
}

TEST_F(MainMenu, StorePagesComeFromTheSettings) {
    Settings::Current().Set(MainMenuUI::kDeveloperPageSetting, "https://dev.example/page");
    Settings::Current().Set(MainMenuUI::kStorePageSetting, "https://store.example/game");
    visit();
    auto* menu = f.world.FindObjectOfType<MainMenuUI>();
    menu->btn_More_Fun();
    menu->btn_rate_Now();
    EXPECT_EQ(opened,
              (std::vector<std::string>{"https://dev.example/page", "https://store.example/game"}));
    EXPECT_TRUE(f.find("Canvas/MainMenu")->activeSelf());
}

TEST_F(MainMenu, ButtonsPlayTheClickOnTheSourceAddedAtStart) {
    visit();
    auto* menu = f.find("Menu")->GetComponent<MainMenuUI>();
    ASSERT_NE(menu->srcBtnClick, nullptr);
    EXPECT_EQ(menu->srcBtnClick->gameObject(), menu->gameObject());
    menu->BtnClickClip.path = "sounds/click.wav";
    menu->btn_help();
    EXPECT_TRUE(menu->srcBtnClick->isPlaying());
    EXPECT_EQ(menu->srcBtnClick->clip.path, "sounds/click.wav");
}
