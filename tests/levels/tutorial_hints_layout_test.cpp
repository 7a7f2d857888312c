#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "levels/tutorial/hint_stack.h"
#include "levels/tutorial/route_hint_triggers.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/i18n/translator.h"
#include "platform/render/text.h"
#include "platform/scene/scene_library.h"
#include "platform/ui/graphics.h"
#include "platform/ui/ui_system.h"
#include "shell/menus/language_row.h"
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

// The two phases' hints and the control panel each must keep clear of.
struct Phase {
    const char* group;
    const char* panel;
};
constexpr Phase kPhases[] = {{"TruckHints", "Canvas/TruckControls"},
                             {"CraneHints", "Canvas/CraneControls"}};

// Level 1's play scene on the parameter's screen, one frame in.
class TutorialHintsLayout : public testing::TestWithParam<Screen> {
protected:
    void SetUp() override {
        world.SetSceneSource(&library);
        ui.SetScreenSize({static_cast<float>(GetParam().w), static_cast<float>(GetParam().h)});
        Preferences::Instance().SetLevel(1);
        world.LoadScene("GamePlay");
        world.Step(1.0f / 60.0f);
    }

    cw::SceneLibrary library{CW_DEFAULT_DATA_DIR};
    cw::World world;
    cw::UiSystem& ui = world.GetSystem<cw::UiSystem>();
};

TEST_P(TutorialHintsLayout, EachHintFitsItsBackdropAndCoversNoControl) {
    const Screen s = GetParam();
    cw::Translator translator;
    translator.SetCatalogDir(CW_DEFAULT_CATALOG_DIR);
    std::string error;
    std::unique_ptr<cw::render::Font> font =
        cw::render::Font::LoadFile(cw::render::kDefaultFontPath, &error);
    if (!font) GTEST_SKIP() << error;

    const std::string hints = "Levels/Level1/TutorialUI/";
    for (const Phase& phase : kPhases) {
        cw::GameObject* group = world.FindPath(hints + phase.group);
        cw::GameObject* panel = world.FindPath(phase.panel);
        ASSERT_TRUE(group && panel) << phase.group;
        std::vector<cw::GameObject*> keepClear = {world.FindPath("Canvas/pnGamePlay/txtTimer"),
                                                  world.FindPath("Canvas/pnGamePlay/btnPause")};
        for (cw::Transform* c : panel->transform()->children())
            keepClear.push_back(c->gameObject());
        for (cw::Transform* h : group->transform()->children()) {
            cw::GameObject* hint = h->gameObject();
            SCOPED_TRACE(hint->name());
            ASSERT_FALSE(h->children().empty());
            cw::GameObject* label = h->children().front()->gameObject();
            const auto* text = label->GetComponent<cw::Text>();
            ASSERT_NE(text, nullptr);
            const cw::Rect box = ui.ScreenRect(*hint);
            const cw::Rect area = ui.ScreenRect(*label);
            // In every language the game speaks.
            for (const GameLanguage& language : GameLanguages()) {
                ASSERT_TRUE(translator.SetLanguage(language.code)) << language.code;
                const std::string shown = text->Shown(translator);
                float size = static_cast<float>(text->fontSize) * ui.CanvasScale(*label);
                if (text->bestFit) size = font->FitSize(shown, size, {area.width, area.height});
                const glm::vec2 words = font->Measure(shown, size, area.width);
                EXPECT_LE(words.x, area.width + 0.5f) << shown;
                EXPECT_LE(words.y, area.height + 0.5f)
                    << "'" << shown << "' runs to " << words.y << " px in a " << area.height
                    << " px backdrop";
            }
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

// Every pair of a group's hints shown at once, and all that can be, as the hint stack lays them
// out: none covers another, a control of that phase, the countdown or the well-done message
// (which shows over the last truck hints when the bay is reached).
TEST_P(TutorialHintsLayout, HintsShownTogetherNeverOverlap) {
    const Screen s = GetParam();
    for (const Phase& phase : kPhases) {
        SCOPED_TRACE(phase.group);
        cw::GameObject* group =
            world.FindPath(std::string("Levels/Level1/TutorialUI/") + phase.group);
        ASSERT_TRUE(group);
        auto* stack = group->GetComponent<HintStack>();
        ASSERT_NE(stack, nullptr);
        std::vector<cw::GameObject*> keepClear = {world.FindPath("Canvas/pnGamePlay/txtTimer"),
                                                  world.FindPath("Canvas/pnGamePlay/btnPause")};
        for (cw::Transform* c : world.FindPath(phase.panel)->transform()->children())
            keepClear.push_back(c->gameObject());
        const std::vector<cw::GameObject*>& hints = stack->hints;
        ASSERT_EQ(hints.size(), group->transform()->children().size());
        // The most the scripts can show at once: every hint but the slew-back one, which starts
        // hidden and is only ever hidden.
        std::vector<cw::GameObject*> most;
        for (cw::GameObject* h : hints)
            if (h->name() != "SlewBack") most.push_back(h);
        std::vector<std::vector<cw::GameObject*>> shownSets = {most};
        for (size_t a = 0; a < hints.size(); ++a)
            for (size_t b = a + 1; b < hints.size(); ++b) shownSets.push_back({hints[a], hints[b]});
        for (const auto& shown : shownSets) {
            for (cw::GameObject* h : hints) h->SetActive(false);
            for (cw::GameObject* h : shown) h->SetActive(true);
            stack->Layout();
            std::string names;
            for (cw::GameObject* h : shown) names += h->name() + " ";
            SCOPED_TRACE(names);
            std::vector<cw::GameObject*> clear = keepClear;
            if (shown.size() == 2 && group->name() == "TruckHints")
                clear.push_back(world.FindPath("Canvas/pnGamePlay/WellDoneText"));
            for (size_t a = 0; a < shown.size(); ++a) {
                const cw::Rect box = ui.ScreenRect(*shown[a]);
                EXPECT_LE(box.y + box.height, s.h) << shown[a]->name() << " runs off the screen";
                for (size_t b = a + 1; b < shown.size(); ++b)
                    EXPECT_FALSE(overlap(box, ui.ScreenRect(*shown[b])))
                        << shown[a]->name() << " covers " << shown[b]->name();
                for (cw::GameObject* other : clear) {
                    ASSERT_TRUE(other);
                    const cw::Rect r = ui.ScreenRect(*other);
                    EXPECT_FALSE(overlap(box, r))
                        << shown[a]->name() << " " << describe(box) << " covers " << other->name()
                        << " " << describe(r);
                }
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

// Which way the road turns at each turn trigger, from the route's bend pads between the truck's
// start and the bay: driving with +Z ahead and +Y up, +X is on the left. The trigger must show
// the hint of that side.
TEST(TutorialRoute, EachTurnHintSitsAtABendOfItsSide) {
    cw::SceneLibrary library{CW_DEFAULT_DATA_DIR};
    cw::World world;
    world.SetSceneSource(&library);
    Preferences::Instance().SetLevel(1);
    world.LoadScene("GamePlay");
    world.Step(1.0f / 60.0f);
    const std::string g = "Levels/Level1/";
    auto at = [&](const std::string& path) {
        cw::GameObject* o = world.FindPath(g + path);
        EXPECT_TRUE(o) << path;
        return o ? glm::vec2(o->transform()->position().x, o->transform()->position().z)
                 : glm::vec2(0);
    };
    std::vector<glm::vec2> route = {at("Truck")};
    for (int i = 0; world.FindPath(g + "Site/RouteBend" + std::to_string(i)); ++i)
        route.push_back(at("Site/RouteBend" + std::to_string(i)));
    route.push_back(at("Bay"));
    ASSERT_GE(route.size(), 4u);

    enum Side { Left, Right };
    const struct {
        const char* trigger;
        Side hint;  // the side the trigger's hint names
        const char* hintPath;
    } triggers[] = {{"Route/TurnLeft", Left, "TutorialUI/TruckHints/Left"},
                    {"Route/TurnRight", Right, "TutorialUI/TruckHints/Right"}};
    for (const auto& t : triggers) {
        SCOPED_TRACE(t.trigger);
        cw::GameObject* trigger = world.FindPath(g + t.trigger);
        ASSERT_TRUE(trigger);
        cw::GameObject* shown = nullptr;
        if (auto* l = trigger->GetComponent<LeftTutorialTrigger>()) shown = l->left_tut;
        if (auto* r = trigger->GetComponent<MoveRightTriggerScript>()) shown = r->Rigt_tut;
        EXPECT_EQ(shown, world.FindPath(g + t.hintPath));
        // The bend nearest the trigger, and which way the road turns there.
        const glm::vec2 p = at(t.trigger);
        size_t bend = 1;
        for (size_t i = 1; i + 1 < route.size(); ++i)
            if (glm::length(route[i] - p) < glm::length(route[bend] - p)) bend = i;
        EXPECT_LT(glm::length(route[bend] - p), 6.0f) << "no bend near the trigger";
        const glm::vec2 in = route[bend] - route[bend - 1], out = route[bend + 1] - route[bend];
        const float leftward = in.y * out.x - in.x * out.y;
        EXPECT_GT(std::abs(leftward), 0.1f * glm::length(in) * glm::length(out)) << "no turn";
        EXPECT_EQ(leftward > 0 ? Left : Right, t.hint) << "bend " << bend;
    }
}

}  // namespace
