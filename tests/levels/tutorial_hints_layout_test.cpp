/*
 * Loads the GamePlay scene from the data directory at three screen sizes and checks where the UI
 * system puts the tutorial hints. The words are measured with the default font at the size the
 * canvas gives them, and each hint's rectangle is compared with the screen edges and with the
 * controls of its own phase. Level preference and screen size are set before the scene is loaded
 * and stepped, and the rectangles are read after that.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/text.h"
#include "platform/scene/scene_library.h"
#include "platform/ui/graphics.h"
#include "platform/ui/ui_system.h"
#include "shell/preferences.h"

// Every hint of the tutorial, truck phase and crane phase, laid out on a wide, a 4:3 and a
// tall-phone screen: its words fit inside its backdrop, the backdrop lies on the screen, and it
// covers none of the controls the player must press then, nor the countdown.
namespace {

struct Screen {
    int w, h;
};

// The comparisons are strict, so rectangles that merely share an edge do not overlap: with one
// from x 0 to 100 and another starting at x 100, 100 < 100 is false.
bool overlap(const cw::Rect& a, const cw::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

std::string describe(const cw::Rect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ") " + std::to_string(r.width) +
           " x " + std::to_string(r.height);
}

class TutorialHintsLayout : public testing::TestWithParam<Screen> {};

TEST_P(TutorialHintsLayout, EachHintFitsItsBackdropAndCoversNoControl) {
    const Screen s = GetParam();
    std::string error;
    std::unique_ptr<cw::render::Font> font =
        cw::render::Font::LoadFile(cw::render::kDefaultFontPath, &error);
    if (!font) GTEST_SKIP() << error;
    cw::SceneLibrary library{CW_DEFAULT_DATA_DIR};
    cw::World world;
    world.SetSceneSource(&library);
    auto& ui = world.GetSystem<cw::UiSystem>();
    ui.SetScreenSize({static_cast<float>(s.w), static_cast<float>(s.h)});
    Preferences::Instance().SetLevel(1);
    world.LoadScene("GamePlay");
    world.Step(1.0f / 60.0f);

    const std::string hints = "Levels/Level1/TutorialUI/";
    const struct {
        const char* group;
        const char* panel;
    } phases[] = {{"TruckHints", "Canvas/TruckControls"}, {"CraneHints", "Canvas/CraneControls"}};
    for (const auto& phase : phases) {
        cw::GameObject* group = world.FindPath(hints + phase.group);
        cw::GameObject* panel = world.FindPath(phase.panel);
        ASSERT_TRUE(group && panel) << phase.group;
        // The timer and the pause button count in both phases, and the children of the phase's own
        // panel are added below. The list is rebuilt per phase, so crane controls do not restrict
        // truck hints.
        std::vector<cw::GameObject*> keepClear = {world.FindPath("Canvas/pnGamePlay/txtTimer"),
                                                  world.FindPath("Canvas/pnGamePlay/btnPause")};
        for (cw::Transform* c : panel->transform()->children())
            keepClear.push_back(c->gameObject());
        for (cw::Transform* h : group->transform()->children()) {
            cw::GameObject* hint = h->gameObject();
            SCOPED_TRACE(hint->name());
            // Calling front() on an empty list is undefined, so the children are asserted first;
            // the first child is taken as the label.
            ASSERT_FALSE(h->children().empty());
            cw::GameObject* label = h->children().front()->gameObject();
            const auto* text = label->GetComponent<cw::Text>();
            ASSERT_NE(text, nullptr);
            const cw::Rect box = ui.ScreenRect(*hint);
            const cw::Rect area = ui.ScreenRect(*label);
            // Rectangles are in screen pixels, so the font size is scaled to match: 20 at a canvas
            // scale of 1.5 is measured at 30.
            const glm::vec2 words = font->Measure(
                text->text, static_cast<float>(text->fontSize) * ui.CanvasScale(*label),
                area.width);
            // Half a pixel of slack is allowed: a label 300 px wide accepts words up to 300.5 px.
            EXPECT_LE(words.x, area.width + 0.5f) << text->text;
            EXPECT_LE(words.y, area.height + 0.5f) << "'" << text->text << "' runs to " << words.y
                                                   << " px in a " << area.height << " px backdrop";
            EXPECT_GE(box.x, 0);
            EXPECT_GE(box.y, 0);
            EXPECT_LE(box.x + box.width, s.w);
            EXPECT_LE(box.y + box.height, s.h);
            for (cw::GameObject* other : keepClear) {
                if (!other) continue;
                const cw::Rect r = ui.ScreenRect(*other);
                EXPECT_FALSE(overlap(box, r)) << "covers " << other->name() << " " << describe(r)
                                              << " with " << describe(box);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, TutorialHintsLayout,
                         testing::Values(Screen{1280, 720}, Screen{1024, 768}, Screen{2340, 1080}),
                         [](const testing::TestParamInfo<Screen>& info) {
                             // GoogleTest allows letters, digits and underscores here, so the
                             // sizes are joined by a letter, as in 1280x720.
                             return std::to_string(info.param.w) + "x" +
                                    std::to_string(info.param.h);
                         });

}  // namespace
