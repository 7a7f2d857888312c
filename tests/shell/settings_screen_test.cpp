#include <gtest/gtest.h>

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/scene/scene_library.h"
#include "platform/services/kv_store.h"
#include "platform/settings/player_settings.h"
#include "platform/ui/graphics.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_system.h"
#include "shell/menus/settings_screen.h"
#include "shell/preferences.h"

// The settings screen of the real scenes, worked by pointer and by keys: it opens over the main
// menu and over the pause panel, goes back to where it came from, and what it changes is kept
// and shows at once.
namespace {

const std::string kData = CW_DEFAULT_DATA_DIR;

class SettingsScreenTest : public ::testing::Test {
protected:
    void load(const std::string& scene) {
        world.SetSceneSource(&library);
        world.LoadScene(scene);
        step(2.0f);
    }
    void step(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) world.Step(1.0f / 60.0f);
    }
    cw::UiSystem& ui() { return world.GetSystem<cw::UiSystem>(); }
    cw::GameObject& find(const std::string& path) {
        cw::GameObject* o = world.FindPath(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    bool shown(const std::string& path) { return find(path).activeInHierarchy(); }
    void click(const std::string& path) {
        ASSERT_TRUE(ui().ClickObject(find(path))) << path << " cannot be pressed";
        step(0.1f);
    }
    void command(const std::string& c) {
        ASSERT_TRUE(ui().Command(c)) << c;
        step(0.1f);
    }
    std::string valueText(const std::string& row) {
        return find("Canvas/pnSettings/Box/" + row).GetComponent<SettingRow>()->value->text;
    }
    cw::PlayerSettings& settings() { return cw::PlayerSettings::Current(); }

    cw::SceneLibrary library{kData};
    cw::World world;
};

TEST_F(SettingsScreenTest, FromTheMainMenuKeysStepARowAndBackReturns) {
    load("MainMenu");
    click("Canvas/MainMenu/btnSettings");
    EXPECT_TRUE(shown("Canvas/pnSettings"));
    EXPECT_FALSE(shown("Canvas/MainMenu"));
    EXPECT_EQ(valueText("rowMasterVolume"), "100 %");
    EXPECT_EQ(valueText("rowShadows"), "On");
    EXPECT_EQ(valueText("rowShadowResolution"), "2048");

    // Enter would leave (the safe choice); the next key goes round to the first "-".
    EXPECT_EQ(ui().Focused(), &find("Canvas/pnSettings/Box/btnBack"));
    command("next");
    EXPECT_EQ(ui().Focused(), &find("Canvas/pnSettings/Box/rowMasterVolume/btnMinus"));
    command("submit");
    command("submit");
    EXPECT_EQ(settings().Get(cw::Setting::MasterVolume), 80);
    EXPECT_EQ(valueText("rowMasterVolume"), "80 %");
    EXPECT_FLOAT_EQ(
        find("Canvas/pnSettings/Box/rowMasterVolume/Slider").GetComponent<cw::Slider>()->value, 80);
    EXPECT_EQ(cw::KvStore::Current().GetSetting("master_volume"), "80");

    // A press at the left end of a slider takes it to its least.
    const cw::Rect bar = ui().ScreenRect(find("Canvas/pnSettings/Box/rowMusicVolume/Slider"));
    ui().PointerDown({3, {bar.x + 1, bar.y + bar.height / 2}});
    ui().PointerUp({3, {bar.x + 1, bar.y + bar.height / 2}});
    step(0.1f);
    EXPECT_EQ(settings().Get(cw::Setting::MusicVolume), 0);
    EXPECT_EQ(valueText("rowMusicVolume"), "0 %");

    click("Canvas/pnSettings/Box/rowShadows/btnToggle");
    EXPECT_EQ(valueText("rowShadows"), "Off");

    command("back");
    EXPECT_FALSE(shown("Canvas/pnSettings"));
    EXPECT_TRUE(shown("Canvas/MainMenu"));
    EXPECT_FALSE(shown("Canvas/exit_Panel")) << "one back is one screen";
}

TEST_F(SettingsScreenTest, FromThePausePanelControlsChangeAtOnceWhilePaused) {
    Preferences::Instance().SetLevel(1);
    load("GamePlay");
    click("Canvas/pnMission/btnMission");
    const cw::Rect before = ui().ScreenRect(find("Canvas/TruckControls/btnLeft"));
    ASSERT_LT(before.center().x, 960) << "steering starts on the left";
    command("back");  // pauses, as the pause button does
    ASSERT_TRUE(shown("Canvas/pnPause"));
    click("Canvas/pnPause/btnSettings");
    EXPECT_FALSE(shown("Canvas/pnPause"));
    EXPECT_EQ(cw::Time::timeScale(), 0.0f);

    click("Canvas/pnSettings/Box/rowLeftHanded/btnToggle");
    click("Canvas/pnSettings/Box/rowControlOpacity/btnMinus");
    click("Canvas/pnSettings/Box/rowControlSize/btnPlus");
    const cw::Rect after = ui().ScreenRect(find("Canvas/TruckControls/btnLeft"));
    EXPECT_GT(after.center().x, 960) << "steering moves to the right for the left hand";
    EXPECT_NEAR(after.width, before.width * 1.05f, 0.01f);
    EXPECT_FLOAT_EQ(ui().GroupAlpha(find("Canvas/TruckControls/btnGas")), 0.9f);

    command("back");
    EXPECT_TRUE(shown("Canvas/pnPause"));
    EXPECT_FALSE(shown("Canvas/pnSettings"));
    command("back");  // and the next one resumes
    EXPECT_FALSE(shown("Canvas/pnPause"));
    EXPECT_EQ(cw::Time::timeScale(), 1.0f);
}

}  // namespace
