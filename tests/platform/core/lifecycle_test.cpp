#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "support/scene_fixture.h"

using namespace cw;

namespace {
std::vector<std::string> calls;

class Probe : public Behaviour {
    CW_COMPONENT(Probe, Behaviour)
public:
    std::string label = "?";
    void Awake() override { calls.push_back(label + ".Awake"); }
    void OnEnable() override { calls.push_back(label + ".OnEnable"); }
    void Start() override { calls.push_back(label + ".Start"); }
    void Update() override { calls.push_back(label + ".Update"); }
    void OnDisable() override { calls.push_back(label + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(label + ".OnDestroy"); }
};
CW_REFLECT(Probe, "Probe") { r.field("label", &Probe::label); }

// Marks its object to survive scene loads, as the game's persistent objects do.
class KeepAlive : public Behaviour {
    CW_COMPONENT(KeepAlive, Behaviour)
public:
    void Awake() override { gameObject()->world().DontDestroyOnLoad(gameObject()); }
};
CW_REFLECT(KeepAlive, "KeepAlive") {}

// Hides another object when it is disabled, as a level's counter hides its label on a panel.
class HidesOnDisable : public Behaviour {
    CW_COMPONENT(HidesOnDisable, Behaviour)
public:
    GameObject* target = nullptr;
    void OnDisable() override {
        if (!target) return;
        calls.push_back("hide " + target->name());
        target->SetActive(false);
    }
};
CW_REFLECT(HidesOnDisable, "HidesOnDisable") { r.field("target", &HidesOnDisable::target); }

int indexOf(const std::string& call) {
    for (size_t i = 0; i < calls.size(); ++i)
        if (calls[i] == call) return static_cast<int>(i);
    return -1;
}
}  // namespace

TEST(Lifecycle, SceneWakesEverythingBeforeAnyStartAndStartsBeforeUpdate) {
    calls.clear();
    SceneFixture f;
    f.addScene("S", R"({"objects": [
        {"name": "a", "components": [{"type": "Probe", "label": "a"}],
         "children": [{"name": "a1", "components": [{"type": "Probe", "label": "a1"}]}]},
        {"name": "b", "components": [{"type": "Probe", "label": "b"}, {"type": "Probe", "label": "b2", "enabled": false}]},
        {"name": "off", "active": false, "components": [{"type": "Probe", "label": "off"}]}
    ]})");
    f.load("S");
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a1.Awake", "a1.OnEnable",
                                               "b.Awake", "b.OnEnable", "b2.Awake"}));
    calls.clear();
    f.step();
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Start", "a1.Start", "b.Start", "a.Update",
                                               "a1.Update", "b.Update"}));

    // First activation wakes the inactive object; Start still precedes its first Update.
    calls.clear();
    f.find("off")->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"off.Awake", "off.OnEnable"}));
    f.step();
    EXPECT_LT(indexOf("off.Start"), indexOf("off.Update"));
}

TEST(Lifecycle, DeactivateAndDestroyRunTheirCallbacksOnce) {
    calls.clear();
    World w;
    GameObject* parent = w.CreateObject("p");
    GameObject* child = w.CreateObject("c", parent->transform());
    child->AddComponent<Probe>()->label = "c";
    calls.clear();
    w.Step(0.016f);
    parent->SetActive(false);
    parent->SetActive(false);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "c.OnDisable"), 1);
    w.Step(0.016f);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "c.Update"), 1);  // none while inactive
    parent->SetActive(true);
    w.Destroy(parent);
    EXPECT_EQ(w.FindPath("p"), nullptr);  // outside a frame a destroy is immediate
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "c.OnDestroy"), 1);
}

TEST(Lifecycle, DestroyInsideAFrameTakesEffectAtItsEnd) {
    World w;
    struct Killer : Behaviour {
        const TypeInfo& typeInfo() const override { return Behaviour::StaticType(); }
        GameObject* victim = nullptr;
        bool seenAfterDestroy = false;
        void Update() override {
            if (!victim) return;
            gameObject()->world().Destroy(victim);
            seenAfterDestroy = gameObject()->world().FindPath("victim") != nullptr;
            victim = nullptr;
        }
    };
    GameObject* victim = w.CreateObject("victim");
    auto* k = static_cast<Killer*>(w.CreateObject("k")->AddComponent(std::make_unique<Killer>()));
    k->victim = victim;
    w.Step(0.016f);
    EXPECT_TRUE(k->seenAfterDestroy);
    EXPECT_EQ(w.FindPath("victim"), nullptr);
}

TEST(Lifecycle, PersistentObjectSurvivesASecondLoadOfItsScene) {
    calls.clear();
    SceneFixture f;
    f.addScene("Boot", R"({"objects": [
        {"name": "Keeper", "components": [{"type": "KeepAlive"}, {"type": "Probe", "label": "k"}]},
        {"name": "Plain", "components": [{"type": "Probe", "label": "p"}]}
    ]})");
    f.load("Boot");
    f.step();
    GameObject* first = f.find("Keeper");
    f.world.LoadScene("Boot");
    f.step();
    // The survivor and the scene's fresh copy both exist; the plain object was replaced.
    int keepers = 0;
    for (GameObject* r : f.world.roots()) keepers += r->name() == "Keeper";
    EXPECT_EQ(keepers, 2);
    EXPECT_EQ(f.world.roots().front(), first);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "p.OnDestroy"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "k.OnDestroy"), 0);
    EXPECT_EQ(f.world.activeSceneName(), "Boot");
}

TEST(Lifecycle, AddComponentAtRunTimeWakesAtOnce) {
    calls.clear();
    World w;
    GameObject* o = w.CreateObject("o");
    o->AddComponent<Probe>()->label = "x";  // label set after Awake: the default shows
    EXPECT_EQ(calls, (std::vector<std::string>{"?.Awake", "?.OnEnable"}));
    w.Step(0.016f);
    EXPECT_EQ(calls.back(), "x.Update");
}

TEST(Lifecycle, QueuedEventRunsInsideTheNextFrameSoASceneLoadWaitsForItsEnd) {
    calls.clear();
    SceneFixture f;
    f.addScene("A",
               R"({"objects": [{"name": "a", "components": [{"type": "Probe", "label": "a"}]}]})");
    f.addScene("B", R"({"objects": [{"name": "b"}]})");
    f.load("A");
    f.step();
    bool sawOldScene = false;
    f.world.QueueEvent([&] {
        f.world.LoadScene("B");
        // Still the old scene: the handler's own objects are alive until the frame ends.
        sawOldScene = f.find("a") != nullptr;
    });
    EXPECT_EQ(f.world.activeSceneName(), "A");
    calls.clear();
    f.step();
    EXPECT_TRUE(sawOldScene);
    EXPECT_EQ(calls.front(), "a.Update");  // the frame ran on before the change
    EXPECT_EQ(f.world.activeSceneName(), "B");
}

// Leaving a scene runs every OnDisable before any OnDestroy, and frees nothing until both are
// done: a level's counter that hides its label on a panel (a root built earlier) used to reach
// into the already freed panel and crash the game on leaving the level.
TEST(Lifecycle, LeavingASceneDisablesEverythingBeforeItDestroysAnything) {
    calls.clear();
    SceneFixture f;
    f.addScene("Level", R"({"objects": [
        {"name": "Panel", "components": [{"type": "Probe", "label": "panel"}],
         "children": [{"name": "Label", "components": [{"type": "Probe", "label": "label"}]}]},
        {"name": "Counter", "components": [{"type": "HidesOnDisable", "target": "Panel/Label"},
                                           {"type": "Probe", "label": "counter"}]}
    ]})");
    f.addScene("Next", R"({"objects": [{"name": "n"}]})");
    f.load("Level");
    f.step();
    calls.clear();
    f.world.LoadScene("Next");
    f.step();
    const int hide = indexOf("hide Label");
    ASSERT_GE(hide, 0);
    for (const char* destroyed : {"panel.OnDestroy", "label.OnDestroy", "counter.OnDestroy"}) {
        SCOPED_TRACE(destroyed);
        EXPECT_GT(indexOf(destroyed), hide);
        EXPECT_EQ(std::count(calls.begin(), calls.end(), destroyed), 1);
    }
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "label.OnDisable"), 1);
    EXPECT_NE(f.find("n"), nullptr);
}
