#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/admob_ad_listener.h"
#include "ads/ads_manager.h"
#include "platform/core/time.h"
#include "platform/services/application.h"
#include "platform/services/kept_runs.h"
#include "platform/services/kv_store.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "shell/menus/level_pages.h"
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
          "multipleLockSprite": ["images/lock1.png", "images/lock2.png", "images/lock3.png"],
          "watchToggle": "Canvas/panelLevel/btnWatchRuns"}],
        "children": [{"name": "promoIcon", "active": false},
          {"name": "btnWatchRuns", "active": false, "children": [{"name": "Watch"}, {"name": "Play"}]},
          )" +
           levelButton(1) + "," + levelButton(2) + "," + levelButton(3) + R"(]}]}]})";
}

class FakeInterstitial : public cw::ads::InterstitialAd {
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

// With a best run kept, the list can turn into one that watches: a tap on an open level with a
// kept run watches it, other levels take no tap, and nothing is played or stored.
TEST_F(LevelList, WatchModeWatchesKeptRunsInsteadOfPlaying) {
    GameObject* toggle = nullptr;
    open("MainMenu", 3);
    toggle = f.find("Canvas/panelLevel/btnWatchRuns");
    EXPECT_FALSE(toggle->activeSelf());  // nothing kept, nothing to watch

    std::vector<int> watched;
    f.world.context().Get<KeptRuns>().Install(
        {.keep = {},
         .has = [](int level) { return level == 2; },
         .watch = [&](int level) { watched.push_back(level); }});
    open("MainMenu", 3);
    toggle = f.find("Canvas/panelLevel/btnWatchRuns");
    ASSERT_TRUE(toggle->activeSelf());
    auto* list = f.world.FindObjectOfType<LevelSelection>();
    list->ToggleWatchMode();
    EXPECT_FALSE(button(1)->interactable);
    EXPECT_TRUE(button(2)->interactable);
    EXPECT_FALSE(button(3)->interactable);
    EXPECT_TRUE(f.find("Canvas/panelLevel/btnWatchRuns/Play")->activeSelf());
    EXPECT_FALSE(f.find("Canvas/panelLevel/btnWatchRuns/Watch")->activeSelf());
    const int storedLevel = Preferences::Instance().Level();
    list->btnSelectLevel(2);
    f.step();
    EXPECT_EQ(watched, std::vector<int>{2});
    EXPECT_EQ(f.world.activeSceneName(), "MainMenu");
    EXPECT_EQ(Preferences::Instance().Level(), storedLevel);

    list->ToggleWatchMode();
    for (int n = 1; n <= 3; ++n) EXPECT_TRUE(button(n)->interactable) << n;
    EXPECT_TRUE(f.find("Canvas/panelLevel/btnWatchRuns/Watch")->activeSelf());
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

namespace {

// A list of `count` levels paged five by three, as the menu lays it out.
std::string pagedScene(int count) {
    std::string paths, buttons;
    for (int n = 1; n <= count; ++n) {
        paths += (n > 1 ? ", " : "") + std::string("\"Canvas/panelLevel/btnLevel") +
                 std::to_string(n) + "\"";
        buttons += ", " + levelButton(n);
    }
    // Under the grid, clear of its cells.
    auto pageButton = [](const std::string& name, int x, const std::string& op) {
        return R"({"name": ")" + name + R"(", "components": [
            {"type": "RectTransform", "anchoredPosition": [)" +
               std::to_string(x) + R"(, -420]}, {"type": "Image"},
            {"type": "Button", "onClick": [{"target": "Canvas/panelLevel",
                                            "component": "LevelPages", "op": ")" +
               op + R"("}]}]})";
    };
    return R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "panelLevel", "components": [
        {"type": "LevelSelection", "levels": [)" +
           paths + R"(], "lockSprite": "images/lock.png"},
        {"type": "LevelPages", "columns": 5, "rows": 3, "cellSize": [320, 220], "gridCentre": [0, 10],
         "btnPreviousPage": "Canvas/panelLevel/btnPreviousPage",
         "btnNextPage": "Canvas/panelLevel/btnNextPage", "pageLabel": "Canvas/panelLevel/PageLabel"}],
        "children": [
          )" +
           pageButton("btnPreviousPage", -200, "btn_PreviousPage") + ", " +
           pageButton("btnNextPage", 200, "btn_NextPage") + R"(,
          {"name": "PageLabel", "components": [{"type": "RectTransform"}, {"type": "Text"}]})" +
           buttons + "]}]}]}";
}

struct PagedLevelList : LevelList {
    LevelPages* pages() { return f.world.FindObjectOfType<LevelPages>(); }
    bool shown(const std::string& name) {
        return f.find("Canvas/panelLevel/" + name)->activeSelf();
    }
    std::string label() {
        return f.find("Canvas/panelLevel/PageLabel")->GetComponent<Text>()->text;
    }
    // The levels whose buttons are shown, in list order.
    std::vector<int> shownLevels(int count) {
        std::vector<int> out;
        for (int n = 1; n <= count; ++n)
            if (shown("btnLevel" + std::to_string(n))) out.push_back(n);
        return out;
    }
    std::vector<int> range(int first, int last) {
        std::vector<int> out;
        for (int n = first; n <= last; ++n) out.push_back(n);
        return out;
    }
};

}  // namespace

TEST_F(PagedLevelList, OpensOnThePageOfTheHighestUnlockedLevel) {
    struct Case {
        int count, levelUnlock, page;
        std::vector<int> levels;
        bool previous, next;
        std::string label;
    };
    const Case cases[] = {
        {14, 14, 0, range(1, 14), false, false, ""},  // one page: no page controls at all
        {15, 15, 0, range(1, 15), false, false, ""},  // exactly full
        {22, 1, 0, range(1, 15), false, true, "1 / 2"},
        {22, 15, 0, range(1, 15), false, true, "1 / 2"},
        {22, 16, 1, range(16, 22), true, false, "2 / 2"},
        {22, 99, 1, range(16, 22), true, false, "2 / 2"},  // unlocked past the last level
        {40, 20, 1, range(16, 30), true, true, "2 / 3"},
        {40, 40, 2, range(31, 40), true, false, "3 / 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " levels, LevelUnlock " +
                     std::to_string(c.levelUnlock));
        f.addScene("Paged", pagedScene(c.count));
        open("Paged", c.levelUnlock);
        EXPECT_EQ(pages()->page, c.page);
        EXPECT_EQ(shownLevels(c.count), c.levels);
        EXPECT_EQ(shown("btnPreviousPage"), c.previous);
        EXPECT_EQ(shown("btnNextPage"), c.next);
        EXPECT_EQ(shown("PageLabel"), !c.label.empty());
        if (!c.label.empty()) {
            EXPECT_EQ(label(), c.label);
        }
        // Locking still follows the list, shown or not.
        EXPECT_EQ(button(c.count)->interactable, c.count <= c.levelUnlock);
    }
}

TEST_F(PagedLevelList, TurningShowsEachPageInItsCellsAndStopsAtBothEnds) {
    constexpr int kCount = 32;
    f.addScene("Paged", pagedScene(kCount));
    open("Paged", 1);
    UiSystem& ui = f.world.GetSystem<UiSystem>();
    struct Turn {
        const char* press;  // empty: no press, the page as it opened
        int page;
        std::vector<int> levels;
    };
    const Turn turns[] = {
        {"", 0, range(1, 15)},
        {"btnNextPage", 1, range(16, 30)},
        {"btnNextPage", 2, range(31, 32)},
        {"btnPreviousPage", 1, range(16, 30)},
        {"btnPreviousPage", 0, range(1, 15)},
    };
    for (const Turn& t : turns) {
        SCOPED_TRACE(std::string("after ") + t.press);
        if (*t.press) {
            ASSERT_TRUE(ui.ClickObject(*f.find(std::string("Canvas/panelLevel/") + t.press)));
        }
        f.step(90);  // the page has slid in
        EXPECT_EQ(pages()->page, t.page);
        ASSERT_EQ(shownLevels(kCount), t.levels);
        // Cell by cell, left to right and top to bottom; Enter picks the first.
        for (size_t i = 0; i < t.levels.size(); ++i) {
            GameObject* b = f.find("Canvas/panelLevel/btnLevel" + std::to_string(t.levels[i]));
            const Vec2 at = b->GetComponent<RectTransform>()->anchoredPosition;
            EXPECT_FLOAT_EQ(at.x, -640.0f + 320.0f * static_cast<float>(i % 5)) << t.levels[i];
            EXPECT_FLOAT_EQ(at.y, 230.0f - 220.0f * static_cast<float>(i / 5)) << t.levels[i];
            EXPECT_EQ(b->GetComponent<Button>()->defaultFocus, i == 0) << t.levels[i];
        }
    }
    // Turning past either end keeps the page.
    pages()->btn_PreviousPage();
    EXPECT_EQ(pages()->page, 0);
    pages()->ShowPage(2, 0);
    pages()->btn_NextPage();
    EXPECT_EQ(pages()->page, 2);
}
