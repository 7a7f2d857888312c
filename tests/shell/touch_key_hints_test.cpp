#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/input/input_bindings.h"
#include "platform/input/input_map.h"
#include "platform/scene/scene_library.h"
#include "platform/ui/graphics.h"
#include "platform/ui/key_hint.h"
#include "platform/ui/ui_system.h"
#include "shell/menus/controls_help.h"
#include "shell/preferences.h"

// Key hints follow what the player last played with: a touch hides every one of them, on the
// control panels and on the help screen, and the first key, pad or mouse press brings them back.
// The labels beside them stay as they are.
namespace {

const std::string kData = CW_DEFAULT_DATA_DIR;

class TouchKeyHints : public ::testing::Test {
protected:
    void SetUp() override {
        bindings().Set(cw::InputMap::FromFile(kData + "/input.json"));
        world.SetSceneSource(&library);
    }
    cw::InputBindings& bindings() { return world.GetSystem<cw::InputBindings>(); }
    cw::UiSystem& ui() { return world.GetSystem<cw::UiSystem>(); }
    void step(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) world.Step(1.0f / 60.0f);
    }
    void click(const std::string& path) {
        cw::GameObject* o = world.FindPath(path);
        ASSERT_NE(o, nullptr) << path;
        ASSERT_TRUE(ui().ClickObject(*o)) << path << " cannot be pressed";
        step(0.2f);
    }
    // The texts on screen by object path: key hints, help columns, and the labels and icons
    // on the buttons that carry a key hint.
    struct Texts {
        std::map<std::string, std::string> hints, help, labels;
    };
    Texts texts() {
        Texts out;
        for (cw::Text* t : world.FindObjectsOfType<cw::Text>()) {
            cw::GameObject* o = t->gameObject();
            if (o->GetComponent<ControlsHelp>()) out.help[o->path()] = t->text;
            if (!o->GetComponent<cw::KeyHint>()) continue;
            out.hints[o->path()] = t->text;
            for (cw::Transform* sibling : o->transform()->parent()->children())
                if (auto* label = sibling->gameObject()->GetComponent<cw::Text>();
                    label && label != t)
                    out.labels[sibling->gameObject()->path()] = label->text;
        }
        return out;
    }
    static bool AnyNamesAKey(const Texts& t) {
        for (const auto& [path, hint] : t.hints)
            if (!hint.empty()) return true;
        for (const auto& [path, help] : t.help)
            if (help.find(":  keys ") != std::string::npos ||
                help.find("·  keys ") != std::string::npos)
                return true;
        return false;
    }
    // Switches to touch and back by `back`, checking each step against the desktop's texts.
    void touchThenBackBy(cw::InputKind back) {
        const Texts desktop = texts();
        ASSERT_FALSE(desktop.hints.empty() && desktop.help.empty()) << "nothing to look at";
        ASSERT_TRUE(AnyNamesAKey(desktop)) << "a desktop shows its keys";

        bindings().Used(cw::InputKind::Touch);
        step(1.0f / 60.0f);
        const Texts touch = texts();
        EXPECT_FALSE(AnyNamesAKey(touch));
        for (const auto& [path, hint] : touch.hints) EXPECT_EQ(hint, "") << path;
        for (const auto& [path, help] : touch.help)
            EXPECT_NE(help.find(":  touch "), std::string::npos) << path << ":\n" << help;
        EXPECT_EQ(touch.labels, desktop.labels) << "a label changed";

        bindings().Used(back);
        step(1.0f / 60.0f);
        const Texts again = texts();
        EXPECT_EQ(again.hints, desktop.hints);
        EXPECT_EQ(again.help, desktop.help);
    }

    cw::SceneLibrary library{kData};
    cw::World world;
};

TEST_F(TouchKeyHints, ATouchHidesThePanelsKeysAndAnyOtherPressBringsThemBack) {
    Preferences::Instance().SetLevel(3);
    world.LoadScene("GamePlay");
    step(0.5f);
    click("Canvas/pnMission/btnMission");
    for (cw::InputKind back :
         {cw::InputKind::Keyboard, cw::InputKind::Gamepad, cw::InputKind::Mouse}) {
        SCOPED_TRACE(static_cast<int>(back));
        touchThenBackBy(back);
    }
}

TEST_F(TouchKeyHints, TheHelpScreenListsNoKeysAfterATouch) {
    world.LoadScene("MainMenu");
    step(2.5f);
    click("Canvas/MainMenu/btnHelp");
    touchThenBackBy(cw::InputKind::Keyboard);
}

// A screen opened while the player plays by touch comes up without keys: its hints are drawn
// when it opens, not only when the kind of input changes.
TEST_F(TouchKeyHints, AScreenOpenedByTouchShowsNoKeys) {
    world.LoadScene("MainMenu");
    step(2.5f);
    bindings().Used(cw::InputKind::Touch);
    click("Canvas/MainMenu/btnHelp");
    const Texts help = texts();
    ASSERT_FALSE(help.help.empty());
    EXPECT_FALSE(AnyNamesAKey(help));
    bindings().Used(cw::InputKind::Keyboard);
    step(1.0f / 60.0f);
    EXPECT_TRUE(AnyNamesAKey(texts()));
}

}  // namespace
