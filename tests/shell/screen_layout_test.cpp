#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/context.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/i18n/translator.h"
#include "platform/input/axes.h"
#include "platform/input/axis_hold_button.h"
#include "platform/render/text.h"
#include "platform/scene/scene_library.h"
#include "platform/settings/player_settings.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/pointer_event_trigger.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_system.h"
#include "shell/free_play/free_play_site.h"
#include "shell/game_manager.h"
#include "shell/menus/language_row.h"
#include "shell/preferences.h"

// Every screen of the menus and of play holds at the shapes screens come in: a portrait phone,
// a 4:3 tablet, 16:9 and a 20:9 phone, and a small phone held either way with a notch, in
// every language the game speaks. Nothing drawn reaches past the screen's edges, no text runs off
// it or out of its button, and every button of the screen in front can be pressed (none covers
// another). On the phones every control is a thumb's size and clear of the notch, the rounded
// corners and the home indicator.
namespace {

const std::string kData = CW_DEFAULT_DATA_DIR;

// A screen as the browser describes it: its size and insets in CSS pixels, and how many device
// pixels one CSS pixel is. The game draws in device pixels.
struct Screen {
    cw::Vec2 css;
    float pixelRatio = 1;
    cw::ScreenInsets insets;  // CSS pixels
    bool touch = false;       // every control must take a fingertip

    cw::Vec2 pixels() const { return css * pixelRatio; }
    cw::ScreenInsets pixelInsets() const {
        return {insets.left * pixelRatio, insets.top * pixelRatio, insets.right * pixelRatio,
                insets.bottom * pixelRatio};
    }
};

// The smallest control a fingertip hits reliably, in CSS pixels.
constexpr float kFingertip = 44;

const Screen kScreens[] = {
    {{800, 1280}},
    {{1024, 768}},
    {{1920, 1080}},
    {{2400, 1080}},
    // A phone with a notch on its left in landscape, and on top in portrait; the home indicator
    // along the bottom edge.
    {{844, 390}, 3, {47, 0, 47, 21}, true},
    {{390, 844}, 3, {0, 47, 0, 34}, true},
};

std::string Name(const Screen& s) {
    std::string name =
        std::to_string(static_cast<int>(s.css.x)) + "x" + std::to_string(static_cast<int>(s.css.y));
    if (s.pixelRatio != 1) name += " at ratio " + std::to_string(static_cast<int>(s.pixelRatio));
    return name;
}

cw::Json* child(cw::Json& object, const std::string& name) {
    for (cw::Json& c : object["children"])
        if (c.value("name", "") == name) return &c;
    return nullptr;
}

// The shipped menu with its level list grown to `count` levels, each a copy of its last button
// bound to its own number: the list as it stands once levels are added.
class GrownMenu : public cw::SceneLibrary {
public:
    explicit GrownMenu(int count) : SceneLibrary(kData) {
        menu_ = cw::ReadJsonFile(SceneFile("MainMenu"));
        cw::Json* panel = nullptr;
        for (cw::Json& o : menu_["objects"])
            if (cw::Json* p = o.value("name", "") == "Canvas" ? child(o, "panelLevel") : nullptr)
                panel = p;
        EXPECT_NE(panel, nullptr);
        if (!panel) return;
        cw::Json* list = nullptr;
        for (cw::Json& c : (*panel)["components"])
            if (c["type"] == "LevelSelection") list = &c;
        cw::Json& levels = (*list)["levels"];
        cw::Json& grid = *child(*panel, "Levels");
        const cw::Json last = grid["children"].back();
        for (int n = static_cast<int>(levels.size()) + 1; n <= count; ++n) {
            cw::Json b = last;
            b["name"] = "btnLevel" + std::to_string(n);
            for (cw::Json& c : b["components"])
                if (c["type"] == "Button") c["onClick"][0]["arg"] = n;
            (*child(b, "Text"))["components"][1]["text"] = std::to_string(n);
            grid["children"].push_back(b);
            levels.push_back("Canvas/panelLevel/Levels/btnLevel" + std::to_string(n));
        }
    }
    std::vector<cw::GameObject*> Populate(cw::World& world, const std::string& scene) override {
        if (scene != "MainMenu") return SceneLibrary::Populate(world, scene);
        return PopulateFromJson(world, menu_, SceneFile(scene));
    }

private:
    cw::Json menu_;
};

class ScreenLayout : public ::testing::Test {
protected:
    cw::Translator& translator() { return world.context().Get<cw::Translator>(); }
    void load(const std::string& scene, cw::SceneSource* source = nullptr) {
        world.SetSceneSource(source ? source : &library);
        world.LoadScene(scene);
        step(2.5f);  // buttons have slid in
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
    void click(const std::string& path) {
        ASSERT_TRUE(ui().ClickObject(find(path))) << path << " cannot be pressed";
        step(2.0f);
    }

    // What is on screen now holds at every shape; `front` is the panel whose buttons must all
    // be pressable.
    void expectHolds(const std::string& what, const std::string& front) {
        for (const Screen& screen : kScreens) {
            SCOPED_TRACE(what + " at " + Name(screen));
            show(screen);
            for (cw::Graphic* g : ui().DrawOrder()) expectOnScreen(*g, screen);
            std::vector<cw::GameObject*> pressable;
            for (cw::Button* b : find(front).GetComponentsInChildren<cw::Button>())
                if (b->interactable) pressable.push_back(b->gameObject());
            // Hold controls that call operations (the stacker's forks) are pressed as well, and
            // sliders are dragged.
            for (auto* t : find(front).GetComponentsInChildren<cw::PointerEventTrigger>())
                pressable.push_back(t->gameObject());
            for (auto* s : find(front).GetComponentsInChildren<cw::Slider>())
                if (s->interactable) pressable.push_back(s->gameObject());
            // A faded-out widget (the promo icon before its game arrives) is not offered.
            std::erase_if(pressable, [](const cw::GameObject* b) {
                const auto* g = b->GetComponentInParent<cw::CanvasGroup>();
                return g && g->alpha == 0;
            });
            for (cw::GameObject* b : pressable) {
                const cw::Rect r = ui().ScreenRect(*b);
                const cw::Graphic* hit = ui().Raycast(r.center());
                EXPECT_TRUE(ui().Reachable(*b))
                    << b->path() << " is covered by "
                    << (hit ? hit->gameObject()->path() : std::string("nothing"));
                if (!screen.touch) continue;
                expectInside(r, ui().SafeRect(), b->path() + " clear of the screen's insets");
                EXPECT_GE(r.width / screen.pixelRatio, kFingertip) << b->path() << " is too narrow";
                EXPECT_GE(r.height / screen.pixelRatio, kFingertip) << b->path() << " is too low";
            }
            // A thumb on the edge of one control must not land on another.
            for (size_t i = 0; screen.touch && i < pressable.size(); ++i)
                for (size_t j = i + 1; j < pressable.size(); ++j)
                    EXPECT_FALSE(
                        overlap(ui().ScreenRect(*pressable[i]), ui().ScreenRect(*pressable[j])))
                        << pressable[i]->path() << " overlaps " << pressable[j]->path();
        }
        show(kScreens[2]);
    }

    void show(const Screen& screen) {
        ui().SetScreenSize(screen.pixels());
        ui().SetSafeInsets(screen.pixelInsets());
        ui().SetPixelsPerPoint(screen.pixelRatio);
        step(1.0f / 60.0f);
    }

    static bool overlap(const cw::Rect& a, const cw::Rect& b) {
        constexpr float kSlack = 1.0f;  // shared edges and rounding
        return a.x + a.width > b.x + kSlack && b.x + b.width > a.x + kSlack &&
               a.y + a.height > b.y + kSlack && b.y + b.height > a.y + kSlack;
    }

    static void expectInside(const cw::Rect& r, const cw::Rect& area, const std::string& what) {
        constexpr float kSlack = 1.0f;  // pixels of rounding
        EXPECT_GE(r.x, area.x - kSlack) << what;
        EXPECT_GE(r.y, area.y - kSlack) << what;
        EXPECT_LE(r.x + r.width, area.x + area.width + kSlack) << what;
        EXPECT_LE(r.y + r.height, area.y + area.height + kSlack) << what;
    }

    // The help page's columns stand below the intro and above the page label and buttons.
    void expectHelpClear(int page) {
        const std::string p = "Canvas/helpScreen/Pages/Page" + std::to_string(page);
        for (const Screen& screen : kScreens) {
            SCOPED_TRACE("help page " + std::to_string(page) + " at " + Name(screen));
            show(screen);
            const cw::Rect intro = ui().ScreenRect(find("Canvas/helpScreen/Intro"));
            const cw::Rect label = ui().ScreenRect(find("Canvas/helpScreen/PageLabel"));
            const cw::Rect back = ui().ScreenRect(find("Canvas/helpScreen/btnHelpBack"));
            for (const char* column : {"/Body", "/Body2"}) {
                const cw::Rect r = ui().ScreenRect(find(p + column));
                EXPECT_GE(r.y, intro.y + intro.height) << column << " under the intro";
                EXPECT_LE(r.y + r.height, label.y) << column << " over the page label";
                EXPECT_LE(r.y + r.height, back.y) << column << " over the back button";
            }
        }
        show(kScreens[2]);
    }

    // Texts stay inside the safe area, where they can be read; pictures (a panel's backdrop) may
    // reach under the insets but not past the screen.
    void expectOnScreen(cw::Graphic& g, const Screen& screen) {
        const cw::GameObject& o = *g.gameObject();
        cw::Rect r = ui().ScreenRect(o);
        if (auto* text = dynamic_cast<cw::Text*>(&g)) {
            const std::string shown = text->Shown(translator());
            if (shown.empty()) return;
            // The laid-out block where the renderer puts it: overflowing text is cut by the edge.
            float size = static_cast<float>(text->fontSize) * ui().CanvasScale(o);
            if (text->bestFit) size = font->FitSize(shown, size, {r.width, r.height});
            const glm::vec2 block = font->Measure(shown, size, r.width);
            // No word is broken between letters (the layout breaks one a hair too wide), and a
            // button's label stays inside the button.
            std::istringstream words(shown);
            for (std::string word; words >> word;)
                EXPECT_LE(font->Measure(word, size).x, r.width)
                    << o.path() << " breaks \"" << word << "\" of \"" << shown << "\"";
            if (const cw::Transform* parent = o.transform()->parent();
                parent && parent->gameObject()->GetComponent<cw::Button>()) {
                constexpr float kSlack = 1.0f;  // pixels of rounding
                const cw::Rect button = ui().ScreenRect(*parent->gameObject());
                EXPECT_LE(block.x, button.width + kSlack)
                    << o.path() << " \"" << shown << "\" is wider than its button";
                EXPECT_LE(block.y, button.height + kSlack)
                    << o.path() << " \"" << shown << "\" is taller than its button";
            }
            const int row = static_cast<int>(text->alignment) / 3;
            const int column = static_cast<int>(text->alignment) % 3;
            r.x += (r.width - block.x) * static_cast<float>(column) / 2;
            r.y += (r.height - block.y) * static_cast<float>(row) / 2;
            r.width = block.x;
            r.height = block.y;
            expectInside(r, ui().SafeRect(), o.path() + " \"" + shown + "\"");
            return;
        }
        const cw::Vec2 pixels = screen.pixels();
        expectInside(r, {0, 0, pixels.x, pixels.y}, o.path());
    }

    cw::SceneLibrary library{kData};
    cw::World world;
    std::unique_ptr<cw::render::Font> font =
        cw::render::Font::LoadFile(cw::render::kDefaultFontPath);
};

// The same, drawn in the language of the parameter.
class ScreenLayoutInEveryLanguage : public ScreenLayout,
                                    public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        translator().SetCatalogDir(CW_DEFAULT_CATALOG_DIR);
        std::string error;
        ASSERT_TRUE(translator().SetLanguage(GetParam(), &error)) << error;
    }
};

TEST_P(ScreenLayoutInEveryLanguage, ScreensBeforeTheMenuHoldAtEveryShape) {
    ASSERT_NE(font, nullptr);
    for (const char* scene : {"Startup", "Consent", "Splash", "LoadingScene"}) {
        world.SetSceneSource(&library);
        world.LoadScene(scene);
        step(0.1f);  // before any of them moves on
        expectHolds(scene, "Canvas");
    }
}

TEST_P(ScreenLayoutInEveryLanguage, MenuScreensHoldAtEveryShape) {
    ASSERT_NE(font, nullptr);
    Preferences::Instance().SetLevelUnlock(10);  // no locks: every level button can be pressed
    load("MainMenu");
    expectHolds("main menu", "Canvas/MainMenu");
    click("Canvas/MainMenu/btnPlay");
    expectHolds("level list", "Canvas/panelLevel");
    click("Canvas/panelLevel/btnBack");
    click("Canvas/MainMenu/btnHelp");
    expectHolds("help", "Canvas/helpScreen");
    expectHelpClear(1);
    for (int page = 2; find("Canvas/helpScreen/btnNextPage").activeSelf(); ++page) {
        click("Canvas/helpScreen/btnNextPage");
        expectHolds("help page " + std::to_string(page), "Canvas/helpScreen");
        expectHelpClear(page);
    }
    click("Canvas/helpScreen/btnHelpBack");
    click("Canvas/MainMenu/btnSettings");
    expectHolds("settings", "Canvas/pnSettings");
    click("Canvas/pnSettings/Box/btnBack");
    click("Canvas/MainMenu/btnExit");
    expectHolds("exit dialog", "Canvas/exit_Panel");
}

TEST_P(ScreenLayoutInEveryLanguage, EveryPageOfALongLevelListHoldsAtEveryShape) {
    ASSERT_NE(font, nullptr);
    GrownMenu menu(32);  // three pages, the last one short
    Preferences::Instance().SetLevelUnlock(32);
    load("MainMenu", &menu);
    click("Canvas/MainMenu/btnPlay");
    // It opens on the last page, the one holding the highest unlocked level.
    expectHolds("last page", "Canvas/panelLevel");
    EXPECT_TRUE(find("Canvas/panelLevel/Levels/btnLevel32").activeSelf());
    click("Canvas/panelLevel/Levels/Pages/btnPreviousPage");
    expectHolds("middle page", "Canvas/panelLevel");
    EXPECT_TRUE(find("Canvas/panelLevel/Levels/btnLevel30").activeSelf());
    click("Canvas/panelLevel/Levels/Pages/btnPreviousPage");
    expectHolds("first page", "Canvas/panelLevel");
    EXPECT_TRUE(find("Canvas/panelLevel/Levels/btnLevel1").activeSelf());
    EXPECT_FALSE(find("Canvas/panelLevel/Levels/btnLevel16").activeSelf());
}

TEST_P(ScreenLayoutInEveryLanguage, PlayScreensAndControlPanelsHoldAtEveryShapeAndControlSize) {
    ASSERT_NE(font, nullptr);
    cw::PlayerSettings& settings = cw::PlayerSettings::Current();
    // A truck level, a crane level, the mixer, the train and the stacker with its fork
    // triggers: every kind of panel.
    for (const int level : {1, 3, 6, 8, 18}) {
        SCOPED_TRACE("level " + std::to_string(level));
        Preferences::Instance().SetLevel(level);
        load("GamePlay");
        expectHolds("briefing", "Canvas/pnMission");
        click("Canvas/pnMission/btnMission");
        for (const bool leftHanded : {false, true}) {
            for (const int size : {75, 100, 125}) {
                settings.Set(cw::Setting::ControlSize, size);
                settings.Set(cw::Setting::LeftHanded, leftHanded);
                expectHolds("controls at " + std::to_string(size) + " %" +
                                (leftHanded ? ", left-handed" : ""),
                            "Canvas");
            }
        }
        settings.Set(cw::Setting::ControlSize, 100);
        settings.Set(cw::Setting::LeftHanded, 0);
        if (level != 1) continue;
        click("Canvas/pnGamePlay/btnPause");
        expectHolds("pause", "Canvas/pnPause");
        click("Canvas/pnPause/btnSettings");
        expectHolds("settings in play", "Canvas/pnSettings");
        click("Canvas/pnSettings/Box/btnBack");
        click("Canvas/pnPause/btnResume");
        GameManager::instance->GameOver();
        step(3.0f);
        expectHolds("game over", "Canvas/pnGameOver");
    }
    Preferences::Instance().SetLevel(3);
    load("GamePlay");
    GameManager::instance->LevelComplete();
    step(0.2f);
    expectHolds("level complete", "Canvas/pnLevelComplete");
    // The tutorial's hints guide play but stay under the panels that end it: level 1 can be won
    // with its crane hints up. Hints let touches through, so what matters is the drawing order.
    Preferences::Instance().SetLevel(1);
    load("GamePlay");
    click("Canvas/pnMission/btnMission");
    GameManager::instance->LevelComplete();
    step(0.2f);
    cw::GameObject& hints = find("Levels/Level1/TutorialUI/CraneHints");
    hints.SetActive(true);
    for (cw::Transform* hint : hints.transform()->children()) hint->gameObject()->SetActive(true);
    const std::vector<cw::Graphic*> order = ui().DrawOrder();
    const cw::Transform* panel = find("Canvas/pnLevelComplete").transform();
    std::size_t firstOfPanel = order.size(), lastHint = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const cw::Transform* t = order[i]->gameObject()->transform();
        if (t->IsChildOf(panel)) firstOfPanel = std::min(firstOfPanel, i);
        if (t->IsChildOf(hints.transform())) lastHint = i;
    }
    ASSERT_LT(firstOfPanel, order.size());
    ASSERT_GT(lastHint, 0u) << "no hint is drawn";
    EXPECT_LT(lastHint, firstOfPanel) << "a hint is drawn over the level complete panel";
    // The maker's other games over it, as the panel is once its game has arrived.
    find("PromoCanvas").GetComponent<cw::Canvas>()->setEnabled(true);
    find("PromoCanvas/CrossPromo").GetComponent<cw::CanvasGroup>()->alpha = 1;
    expectHolds("other games", "PromoCanvas");
}

// Two thumbs at once, as a phone is played: on every level's panel any two hold buttons that
// write different axes (steer and gas, slew and hoist) can be held together by two fingers,
// and each writes its axis while the other is held.
TEST_F(ScreenLayout, AnyTwoControlsOfEveryPanelCanBeHeldByTwoFingersOnAPhone) {
    const cw::Context::Scope inWorld(world.context());
    for (int level = 1; level <= 20; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        Preferences::Instance().SetLevel(level);
        load("GamePlay");
        click("Canvas/pnMission/btnMission");
        for (const Screen* phone : {&kScreens[4], &kScreens[5]}) {
            SCOPED_TRACE(Name(*phone));
            show(*phone);
            std::vector<cw::AxisHoldButton*> held;
            for (auto* b : find("Canvas").GetComponentsInChildren<cw::AxisHoldButton>())
                if (b->isActiveAndEnabled()) held.push_back(b);
            ASSERT_GE(held.size(), 2u) << "no panel of hold buttons is up";
            for (cw::AxisHoldButton* a : held) {
                for (cw::AxisHoldButton* b : held) {
                    if (a == b || a->axis == b->axis) continue;
                    const std::string what =
                        a->gameObject()->path() + " with " + b->gameObject()->path();
                    ASSERT_TRUE(ui().PressObject(*a->gameObject(), 0)) << what;
                    ASSERT_TRUE(ui().PressObject(*b->gameObject(), 1)) << what;
                    EXPECT_EQ(cw::TouchInput::GetAxis(a->axis), a->value) << what;
                    EXPECT_EQ(cw::TouchInput::GetAxis(b->axis), b->value) << what;
                    ASSERT_TRUE(ui().ReleaseObject(*a->gameObject(), 0)) << what;
                    EXPECT_EQ(cw::TouchInput::GetAxis(b->axis), b->value)
                        << what << ": the first finger's release let go of the second";
                    ASSERT_TRUE(ui().ReleaseObject(*b->gameObject(), 1)) << what;
                    EXPECT_EQ(cw::TouchInput::GetAxis(a->axis), 0.0f) << what;
                    EXPECT_EQ(cw::TouchInput::GetAxis(b->axis), 0.0f) << what;
                }
            }
        }
    }
}

// The free-play site: every machine's panel as the picker hands it over, the picker itself and
// the pause panel.
TEST_P(ScreenLayoutInEveryLanguage, FreePlayScreensHoldAtEveryShape) {
    ASSERT_NE(font, nullptr);
    load("FreePlay");
    step(0.5f);
    auto* site = world.FindObjectOfType<FreePlaySite>();
    ASSERT_NE(site, nullptr);
    for (int i = 1; i <= site->machineCount(); ++i) {
        site->Pick(i);
        step(0.2f);
        expectHolds(site->labels[i - 1], "Canvas");
    }
    click("Canvas/pnGamePlay/btnMachines");
    expectHolds("picker", "Canvas/pnPicker");
    click("Canvas/pnPicker/Grid/btnBack");
    click("Canvas/pnGamePlay/btnPause");
    expectHolds("pause", "Canvas/pnPause");
}

std::vector<std::string> Languages() {
    std::vector<std::string> codes;
    for (const GameLanguage& l : GameLanguages()) codes.emplace_back(l.code);
    return codes;
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, ScreenLayoutInEveryLanguage,
                         ::testing::ValuesIn(Languages()),
                         [](const auto& info) { return info.param; });

}  // namespace
