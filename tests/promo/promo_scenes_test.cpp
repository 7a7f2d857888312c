#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/ui_system.h"
#include "promo/cross_promo.h"
#include "promo/promo_icon.h"
#include "promo_fixture.h"
#include "shell/game_manager.h"
#include "shell/preferences.h"

// The menus and the play scene as shipped, against a promotion server.
namespace {

struct PromoScenes : PromoFixture, ::testing::Test {
    PromoScenes() {
        server.Serve("/Int_Velk_Google.xml", FeedOf(3, {1, 2, 3}, server.Url("")));
        for (const char* thumb : {"/t1.png", "/t2.png", "/t3.png"})
            server.Serve(thumb, PromoServer::Png(64, 64));
        f.library = std::make_unique<cw::SceneLibrary>(CW_DEFAULT_DATA_DIR);
        f.world.SetSceneSource(f.library.get());
    }
    cw::UiSystem& ui() { return f.world.GetSystem<cw::UiSystem>(); }
    bool click(const std::string& path) {
        cw::GameObject* o = f.find(path);
        return o && ui().ClickObject(*o);
    }
    std::string text(const std::string& path) {
        return f.find(path)->GetComponent<cw::Text>()->text;
    }
};

TEST_F(PromoScenes, TheMenusIconAndTheLevelListsTakeTurnsInOneRotation) {
    f.load("MainMenu");
    settle();
    EXPECT_EQ(text("Canvas/MainMenu/promoIcon/Name"), "Game1");
    f.step(120);  // 2 s: the menu's buttons have slid in
    ASSERT_TRUE(click("Canvas/MainMenu/btnPlay"));
    settle();
    EXPECT_EQ(text("Canvas/panelLevel/promoIcon/Name"), "Game2");
    EXPECT_EQ(f.find("Canvas/panelLevel/promoIcon")->GetComponent<cw::CanvasGroup>()->alpha, 1);
}

const char* kPanel = "PromoCanvas/CrossPromo";

struct CrossPromoAtLevelBreak : PromoScenes {
    CrossPromoAtLevelBreak() {
        Preferences::Instance().SetLevel(3);
        f.load("GamePlay");
        f.step();
        promo = f.find(kPanel)->GetComponent<CrossPromo>();
        canvas = f.find("PromoCanvas")->GetComponent<cw::Canvas>();
    }
    float alpha() { return f.find(kPanel)->GetComponent<cw::CanvasGroup>()->alpha; }

    CrossPromo* promo = nullptr;
    cw::Canvas* canvas = nullptr;
};

TEST_F(CrossPromoAtLevelBreak, TheLevelCompletePanelShowsTheNextGameAndItsPictureOpensTheStore) {
    ASSERT_TRUE(runUntil([&] { return promo->network && promo->www && promo->www->finished(); }));
    EXPECT_FALSE(canvas->enabled());
    GameManager::instance->LevelComplete();
    f.step(6);

    ASSERT_TRUE(click("Canvas/pnLevelComplete/btnCrossPromo"));
    EXPECT_TRUE(canvas->enabled());
    EXPECT_EQ(alpha(), 1);
    EXPECT_EQ(promo->txtTitle->text, "Game1");
    EXPECT_FALSE(promo->imgPromo512->runtimeImage().empty());
    // On top of the level-complete panel: its picture takes the press.
    ASSERT_TRUE(click(std::string(kPanel) + "/Box/_promo512"));
    EXPECT_EQ(opened.back(), "https://play.google.com/store/apps/details?id=com.maker.game1");
    EXPECT_FALSE(canvas->enabled());

    // Closing with the back key after the next showing readies the third game.
    settle();
    ASSERT_TRUE(click("Canvas/pnLevelComplete/btnCrossPromo"));
    EXPECT_EQ(promo->txtTitle->text, "Game2");
    ASSERT_TRUE(ui().Command("back"));
    EXPECT_FALSE(canvas->enabled());
    EXPECT_EQ(alpha(), 0);
    settle();
    EXPECT_EQ(promo->txtTitle->text, "Game3");
    EXPECT_TRUE(f.find("Canvas/pnLevelComplete")->activeSelf());
}

}  // namespace
