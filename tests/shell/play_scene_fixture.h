#pragma once

#include <string>

#include "ads/ads_manager.h"
#include "ads/fake_ad_listener.h"
#include "platform/core/time.h"
#include "platform/services/kv_store.h"
#include "platform/ui/graphics.h"
#include "shell/game_manager.h"
#include "shell/level_manager.h"
#include "shell/preferences.h"
#include "support/scene_fixture.h"

// A play scene with the panels, a GameManager and a LevelManager whose `Levels` are the given
// object paths (a JSON list body). `levelManagerFields` and `extraObjects` are spliced in.
inline std::string PlaySceneJsonWithLevels(const std::string& levelRefs,
                                           const std::string& levelManagerFields,
                                           const std::string& extraObjects) {
    return R"({"objects": [
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "pnGamePlay", "children": [{"name": "txtTimer", "components": [{"type": "Text"}]}]},
        {"name": "pnPause", "active": false},
        {"name": "pnLevelComplete", "active": false, "children": [{"name": "btnNext"}]},
        {"name": "pnGameOver", "active": false},
        {"name": "pnPleaseWait"},
        {"name": "viewingAd", "active": false}
      ]},
      {"name": "GameManager", "components": [{"type": "GameManager",
        "pnLevelComplete": "Canvas/pnLevelComplete", "pnGamePlay": "Canvas/pnGamePlay",
        "pnGameOver": "Canvas/pnGameOver", "pnPause": "Canvas/pnPause",
        "nextButton": "Canvas/pnLevelComplete/btnNext", "pnPleaseWait": "Canvas/pnPleaseWait",
        "viewingAd": "Canvas/viewingAd", "timer": "Canvas/pnGamePlay/txtTimer"}]},
      {"name": "LevelManager", "components": [{"type": "LevelManager", "Levels": [)" +
           levelRefs + "]" + levelManagerFields + "}]}" + extraObjects + "]}";
}

// The same with `levels` empty, inactive level groups "Levels/Level<n>".
inline std::string PlaySceneJson(int levels, const std::string& levelManagerFields = "",
                                 const std::string& extraObjects = "") {
    std::string groups, refs;
    for (int n = 1; n <= levels; ++n) {
        const std::string name = "Level" + std::to_string(n);
        groups += std::string(n > 1 ? "," : "") + R"({"name": ")" + name + R"(", "active": false})";
        refs += std::string(n > 1 ? "," : "") + "\"Levels/" + name + "\"";
    }
    return PlaySceneJsonWithLevels(
        refs, levelManagerFields,
        R"(, {"name": "Levels", "children": [)" + groups + "]}" + extraObjects);
}

// A world playing a GamePlay scene over an in-memory store, with an ads manager and a fake
// listener that survive the scene as the real ones do.
class PlaySceneTest : public ::testing::Test {
protected:
    void withAds() {
        ads = f.world.CreateObject("AdsManager")->AddComponent<AdsManager>();
        listener = f.world.CreateObject("Ads")->AddComponent<FakeAdListener>();
        f.world.DontDestroyOnLoad(ads->gameObject());
        f.world.DontDestroyOnLoad(listener->gameObject());
    }
    // Stores the progress, then loads and starts the play scene.
    void play(int level, int unlock, int levels = 8, const std::string& lmFields = "",
              const std::string& extra = "") {
        Preferences::Instance().SetLevel(level);
        Preferences::Instance().SetLevelUnlock(unlock);
        f.addScene("GamePlay", PlaySceneJson(levels, lmFields, extra));
        f.load("GamePlay");
        step();
        gm = GameManager::instance;
    }
    void step(int frames = 1) { f.step(frames, kFrame); }
    void stepSeconds(double s) { step(static_cast<int>(s / kFrame + 0.5)); }
    bool active(const std::string& path) { return f.find(path)->activeSelf(); }

    static constexpr float kFrame = 0.05f;
    SceneFixture f;
    AdsManager* ads = nullptr;
    FakeAdListener* listener = nullptr;
    GameManager* gm = nullptr;
};
