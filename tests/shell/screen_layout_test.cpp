#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/render/text.h"
#include "platform/scene/scene_library.h"
#include "platform/settings/player_settings.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/pointer_event_trigger.h"
#include "platform/ui/ui_system.h"
#include "shell/free_play/free_play_site.h"
#include "shell/game_manager.h"
#include "shell/preferences.h"

// Every screen of the menus and of play holds at the shapes screens come in: a portrait phone,
// a 4:3 tablet, 16:9 and a 20:9 phone. Nothing drawn reaches past the screen's edges, no text
// runs off it, and every button of the screen in front can be pressed (none covers another).
namespace {

const std::string kData = CW_DEFAULT_DATA_DIR;
const cw::Vec2 kScreens[] = {{800, 1280}, {1024, 768}, {1920, 1080}, {2400, 1080}};

std::string Name(cw::Vec2 s) {
    return std::to_string(static_cast<int>(s.x)) + "x" + std::to_string(static_cast<int>(s.y));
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
        for (const cw::Vec2 screen : kScreens) {
            SCOPED_TRACE(what + " at " + Name(screen));
            ui().SetScreenSize(screen);
            step(1.0f / 60.0f);
            for (cw::Graphic* g : ui().DrawOrder()) expectOnScreen(*g, screen);
            std::vector<cw::GameObject*> pressable;
            for (cw::Button* b : find(front).GetComponentsInChildren<cw::Button>())
                if (b->interactable) pressable.push_back(b->gameObject());
            // Hold controls that call operations (the stacker's forks) are pressed as well.
            for (auto* t : find(front).GetComponentsInChildren<cw::PointerEventTrigger>())
                pressable.push_back(t->gameObject());
            for (cw::GameObject* b : pressable) {
                // A faded-out widget (the promo icon before its game arrives) is not offered.
                if (const auto* g = b->GetComponentInParent<cw::CanvasGroup>(); g && g->alpha == 0)
                    continue;
                const cw::Graphic* hit = ui().Raycast(ui().ScreenRect(*b).center());
                EXPECT_TRUE(ui().Reachable(*b))
                    << b->path() << " is covered by "
                    << (hit ? hit->gameObject()->path() : std::string("nothing"));
            }
        }
        ui().SetScreenSize({1920, 1080});
        step(1.0f / 60.0f);
    }

    // The help page's columns stand below the intro and above the page label and buttons.
    void expectHelpClear(int page) {
        const std::string p = "Canvas/helpScreen/Pages/Page" + std::to_string(page);
        for (const cw::Vec2 screen : kScreens) {
            SCOPED_TRACE("help page " + std::to_string(page) + " at " + Name(screen));
            ui().SetScreenSize(screen);
            step(1.0f / 60.0f);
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
        ui().SetScreenSize({1920, 1080});
        step(1.0f / 60.0f);
    }

    void expectOnScreen(cw::Graphic& g, cw::Vec2 screen) {
        constexpr float kSlack = 1.0f;  // pixels of rounding
        const cw::GameObject& o = *g.gameObject();
        cw::Rect r = ui().ScreenRect(o);
        if (auto* text = dynamic_cast<cw::Text*>(&g)) {
            if (text->text.empty()) return;
            // The laid-out block where the renderer puts it: overflowing text is cut by the edge.
            float size = static_cast<float>(text->fontSize) * ui().CanvasScale(o);
            if (text->bestFit) size = font->FitSize(text->text, size, {r.width, r.height});
            const glm::vec2 block = font->Measure(text->text, size, r.width);
            const int row = static_cast<int>(text->alignment) / 3;
            const int column = static_cast<int>(text->alignment) % 3;
            r.x += (r.width - block.x) * static_cast<float>(column) / 2;
            r.y += (r.height - block.y) * static_cast<float>(row) / 2;
            r.width = block.x;
            r.height = block.y;
        }
        EXPECT_GE(r.x, -kSlack) << o.path();
        EXPECT_GE(r.y, -kSlack) << o.path();
        EXPECT_LE(r.x + r.width, screen.x + kSlack) << o.path();
        EXPECT_LE(r.y + r.height, screen.y + kSlack) << o.path();
    }

    cw::SceneLibrary library{kData};
    cw::World world;
    std::unique_ptr<cw::render::Font> font =
        cw::render::Font::LoadFile(cw::render::kDefaultFontPath);
};

TEST_F(ScreenLayout, MenuScreensHoldAtEveryShape) {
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

TEST_F(ScreenLayout, EveryPageOfALongLevelListHoldsAtEveryShape) {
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

TEST_F(ScreenLayout, PlayScreensAndControlPanelsHoldAtEveryShapeAndControlSize) {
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

// The free-play site: every machine's panel as the picker hands it over, the picker itself and
// the pause panel.
TEST_F(ScreenLayout, FreePlayScreensHoldAtEveryShape) {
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

}  // namespace
