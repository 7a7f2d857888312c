#include <gtest/gtest.h>

#include "platform/physics/box_collider.h"
#include "platform/ui/button.h"
#include "support/scene_fixture.h"

using namespace cw;

namespace {

class Target : public Behaviour {
    CW_COMPONENT(Target, Behaviour)
public:
    int count = 0;
    int last = -1;
    float speed = 1;
    Vec3 offset{0.0f};
    std::string label;
    GameObject* other = nullptr;
    Transform* anchor = nullptr;
    Target* peer = nullptr;
    std::vector<GameObject*> list;
    void Hit() { ++count; }
    void Pick(int n) { last = n; }
};
CW_REFLECT(Target, "Target") {
    r.field("count", &Target::count)
        .field("speed", &Target::speed)
        .field("offset", &Target::offset)
        .field("label", &Target::label)
        .field("other", &Target::other)
        .field("anchor", &Target::anchor)
        .field("peer", &Target::peer)
        .field("list", &Target::list);
    r.op("Hit", &Target::Hit).op("Pick", &Target::Pick);
}

}  // namespace

TEST(SceneLoader, FieldsOfEveryKindAndForwardReferences) {
    SceneFixture f;
    f.addScene("S", R"({"objects": [
        {"name": "A", "tag": "Player", "layer": 3, "position": [1, 2, 3], "rotation": [0, 90, 0],
         "components": [{"type": "Target", "speed": 2.5, "offset": [1, 0, -1], "label": "hi",
                         "other": "B/C", "anchor": "B", "peer": "B/C", "list": ["B", null, "A"]}]},
        {"name": "B", "children": [{"name": "C", "active": false, "components": [{"type": "Target"}]}]}
    ]})");
    f.load("S");
    auto* t = f.find("A")->GetComponent<Target>();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(f.find("A")->tag(), "Player");
    EXPECT_EQ(f.find("A")->layer(), 3);
    EXPECT_NEAR(f.find("A")->transform()->localEulerAngles().y, 90, 1e-3);
    EXPECT_FLOAT_EQ(t->speed, 2.5f);
    EXPECT_EQ(t->offset, Vec3(1, 0, -1));
    EXPECT_EQ(t->label, "hi");
    EXPECT_EQ(t->other, f.find("B/C"));
    EXPECT_EQ(t->anchor, f.find("B")->transform());
    EXPECT_EQ(t->peer, f.find("B/C")->GetComponent<Target>());
    EXPECT_EQ(t->list, (std::vector<GameObject*>{f.find("B"), nullptr, f.find("A")}));
    EXPECT_FALSE(f.find("B/C")->activeSelf());
}

TEST(SceneLoader, PrefabInstancesTakeOverridesAndResolveTheirOwnPaths) {
    SceneFixture f;
    f.addPrefab("crane", R"({"name": "Crane", "children": [
        {"name": "Jib", "children": [{"name": "Trolley", "components": [{"type": "Target", "speed": 1, "other": "Jib"}]}]}
    ]})");
    f.addScene("S", R"({"objects": [
        {"prefab": "crane", "name": "Left", "position": [5, 0, 0]},
        {"prefab": "crane", "name": "Right", "overrides": [
            {"path": "Jib/Trolley", "position": [0, 0, 4], "components": {"Target": {"speed": 7, "peer": "Left/Jib/Trolley"}}},
            {"path": "Jib", "add": [{"type": "Target", "label": "added"}]}
        ]}
    ]})");
    f.load("S");
    auto* left = f.find("Left/Jib/Trolley")->GetComponent<Target>();
    auto* right = f.find("Right/Jib/Trolley")->GetComponent<Target>();
    EXPECT_FLOAT_EQ(left->speed, 1);
    EXPECT_FLOAT_EQ(right->speed, 7);
    EXPECT_EQ(left->other, f.find("Left/Jib"));  // template paths stay inside each instance
    EXPECT_EQ(right->other, f.find("Right/Jib"));
    EXPECT_EQ(right->peer, left);
    EXPECT_EQ(f.find("Right/Jib")->GetComponent<Target>()->label, "added");
    EXPECT_EQ(f.find("Left")->transform()->position(), Vec3(5, 0, 0));
}

namespace {

// A scene whose one root has a chain of `depth` objects below it.
std::string nestedScene(int depth) {
    std::string s = R"({"objects": [)";
    for (int i = 0; i < depth; ++i) s += R"({"name": "L", "children": [)";
    for (int i = 0; i < depth; ++i) s += "]}";
    return s + "]}";
}

}  // namespace

TEST(SceneLoader, ErrorsNameTheFileAndTheJsonPath) {
    struct Case {
        std::string scene;
        const char* expected;  // tail of the message after "<file>: "
    };
    const Case cases[] = {
        {R"({"objects": [ {"name": "A",} ]})",
         "/objects/0: not valid JSON (line 1, column 28: syntax error"},
        {"{\"objects\": [{\"name\": \"A\",\n  \"position\": [0, 1e999, 0]}]}",
         "/objects/0/position/1: number 1e999 is out of range (line 2, column 19)"},
        {R"({"objects": [{"name": "A", "layer": 1099511627776}]})",
         "/objects/0/layer: integer 1099511627776 is out of range -2147483648..2147483647"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Target", "count": -4294967296}]}]})",
         "/objects/0/components/0/count: integer -4294967296 is out of range"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Target", "count": 1e12}]}]})",
         "/objects/0/components/0/count: expected an integer"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Target", "speed": 1e300}]}]})",
         "/objects/0/components/0/speed: number 1e+300 is out of range for a float"},
        {R"({"objects": [{"name": "A", "scale": [1, -1e39, 1]}]})",
         "/objects/0/scale/1: number -1e+39 is out of range for a float"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Target"}, {"type": "Button", "onClick": [{"target": "A", "component": "Target", "op": "Pick", "arg": 4294967297}]}]}]})",
         "/objects/0/components/1/onClick/0/arg: integer 4294967297 is out of range"},
        {nestedScene(20000),
         "/objects/0/children/0/children/0/children/0/children/0/children/0/children/0/children/0/"
         "...: "
         "arrays and objects nest deeper than 512 levels"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         "/objects/0/components/0/type: unknown component 'Nope'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Target", "sped": 1}]}]})",
         "/objects/0/components/0/sped: unknown field 'sped' of Target"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Target", "speed": "fast"}]}]})",
         "/objects/0/components/0/speed: expected a number"},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Target", "other": "A/Q"}]}]}]})",
         "/objects/0/children/0/components/0/other: no object at path 'A/Q'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Target"}, {"type": "Button", "onClick": [{"target": "A", "component": "Target", "op": "Jump"}]}]}]})",
         "/objects/0/components/1/onClick/0/op: unknown operation 'Jump' of Target"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Target"}, {"type": "Button", "onClick": [{"target": "A", "component": "Target", "op": "Pick"}]}]}]})",
         "/objects/0/components/1/onClick/0/op: operation 'Pick' needs an integer 'arg'"},
        {R"({"objects": [{"prefab": "missing"}]})",
         "/objects/0/prefab: template 'missing' could not be loaded"},
        {R"({"objects": [{"nam": "A"}]})", "/objects/0/nam: unknown key 'nam'"},
        {R"({"objects": [{"name": "A", "generatedBy": "scripts/x.py"}]})",
         "/objects/0/generatedBy: 'generatedBy' names the script that writes a whole file"},
        {R"({"generatedBy": 3, "objects": []})",
         "/generatedBy: expected the path of the script that writes this file"},
        {R"({"objects": [{"name": "A", "components": [{"type": "RectTransform", "enabled": false}]}]})",
         "/objects/0/components/0/enabled: RectTransform has no enabled flag"},
    };
    for (const auto& c : cases) {
        SceneFixture f;
        f.addScene("Bad", c.scene);
        try {
            f.load("Bad");
            ADD_FAILURE() << "loaded: " << c.scene.substr(0, 200);
        } catch (const SceneError& e) {
            const std::string msg = e.what();
            const std::string file = f.data.file("scenes/Bad.json");
            EXPECT_EQ(msg.rfind(file + ": ", 0), 0u) << msg;
            EXPECT_NE(msg.find(c.expected), std::string::npos) << msg;
        }
        EXPECT_TRUE(f.world.roots().empty())
            << "half-built objects left behind for " << c.scene.substr(0, 200);
    }
}

TEST(SceneLoader, ObjectsNestedTwoHundredDeepStillLoad) {
    SceneFixture f;
    f.addScene("Deep", nestedScene(200));
    f.load("Deep");
    std::string path = "L";
    for (int i = 1; i < 200; ++i) path += "/L";
    EXPECT_NE(f.find(path), nullptr);
}

TEST(SceneLoader, ButtonBindingsAndRunTimeListeners) {
    SceneFixture f;
    f.addScene("S", R"({"objects": [
        {"name": "T", "components": [{"type": "Target"}]},
        {"name": "Btn", "components": [{"type": "Button", "onClick": [
            {"target": "T", "component": "Target", "op": "Hit"},
            {"target": "T", "component": "Target", "op": "Pick", "arg": 4}]}]}
    ]})");
    f.load("S");
    auto* target = f.find("T")->GetComponent<Target>();
    auto* button = f.find("Btn")->GetComponent<Button>();
    int runtime = 0;
    button->onClick.AddListener([&] { ++runtime; });
    button->Click();
    EXPECT_EQ(target->count, 1);
    EXPECT_EQ(target->last, 4);
    EXPECT_EQ(runtime, 1);

    button->onClick.RemoveAllListeners();
    button->Click();
    EXPECT_EQ(target->count, 2);  // the scene-bound calls stay
    EXPECT_EQ(runtime, 1);

    button->interactable = false;
    button->Click();
    EXPECT_EQ(target->count, 2);
}

TEST(SceneLoader, LoadByBuildIndexAndAsync) {
    SceneFixture f;
    f.addScene("First", R"({"objects": [{"name": "one"}]})");
    f.addScene("Second", R"({"objects": [{"name": "two"}]})");
    f.world.LoadScene(1);
    EXPECT_EQ(f.world.activeSceneName(), "Second");
    EXPECT_EQ(f.world.activeSceneBuildIndex(), 1);
    auto op = f.world.LoadSceneAsync("First");
    EXPECT_FALSE(op->isDone);
    f.step();  // completes at the end of the next frame
    EXPECT_TRUE(op->isDone);
    EXPECT_NE(f.find("one"), nullptr);
    EXPECT_EQ(f.find("two"), nullptr);
}

TEST(SceneLoader, InstantiateOfABadTemplateLogsAndLeavesNothingBehind) {
    SceneFixture f;
    f.addPrefab(
        "good",
        R"({"name": "Good", "children": [{"name": "Part", "components": [{"type": "Target", "other": "."}]}]})");
    f.addPrefab(
        "bad",
        R"({"name": "Bad", "children": [{"name": "Part", "components": [{"type": "Target", "other": "Nope"}]}]})");
    f.addScene("S", R"({"objects": []})");
    f.load("S");
    PrefabRef good{"good", f.library->Prefab("good")};
    PrefabRef bad{"bad", f.library->Prefab("bad")};

    GameObject* a = f.world.Instantiate(good, {1, 2, 3}, Quat(1, 0, 0, 0));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->transform()->position(), Vec3(1, 2, 3));
    EXPECT_EQ(f.find("Good/Part")->GetComponent<Target>()->other, a);

    EXPECT_EQ(f.world.Instantiate(bad, {}, Quat(1, 0, 0, 0)), nullptr);
    EXPECT_EQ(f.world.AllObjects().size(), 2u);  // only the good instance
    ASSERT_EQ(f.log.lines().size(), 1u);
    EXPECT_NE(f.log.lines()[0].find(
                  "prefabs/bad.json: /children/0/components/0/other: no object at path 'Nope'"),
              std::string::npos)
        << f.log.lines()[0];
}

TEST(SceneLoader, ColliderEnabledFlagComesFromSceneData) {
    SceneFixture f;
    f.addScene("S", R"({"objects": [{"name": "Zone", "components": [
        {"type": "BoxCollider", "isTrigger": true, "enabled": false}]}]})");
    f.load("S");
    f.step();
    EXPECT_FALSE(f.find("Zone")->GetComponent<BoxCollider>()->enabled());
}

TEST(SceneLoader, ReferencesToDestroyedThingsReadAsNull) {
    SceneFixture f;
    f.addScene("S", R"({"objects": [
        {"name": "Holder", "components": [{"type": "Target", "other": "Gone", "anchor": "Gone/Child",
                                           "peer": "Gone", "list": ["Gone", "Stays"]},
                                          {"type": "Button", "onClick": [{"target": "Gone", "component": "Target", "op": "Hit"}]}]},
        {"name": "Stays"},
        {"name": "Gone", "components": [{"type": "Target"}], "children": [{"name": "Child"}]},
        {"name": "Peer", "components": [{"type": "Target"}]}
    ]})");
    f.load("S");
    auto* holder = f.find("Holder")->GetComponent<Target>();
    f.world.Destroy(f.find("Gone"));
    EXPECT_EQ(holder->other, nullptr);
    EXPECT_EQ(holder->anchor, nullptr);
    EXPECT_EQ(holder->peer, nullptr);
    EXPECT_EQ(holder->list, (std::vector<GameObject*>{nullptr, f.find("Stays")}));
    f.find("Holder")->GetComponent<Button>()->Click();  // its target is gone: logged, no crash
    EXPECT_EQ(f.log.count("Click listener Target.Hit has no target"), 1);

    // A component destroyed on its own is let go too.
    holder->peer = f.find("Peer")->GetComponent<Target>();
    f.world.Destroy(holder->peer);
    EXPECT_EQ(holder->peer, nullptr);
}

TEST(SceneLoader, AKeptObjectLetsGoOfTheSceneItLeaves) {
    SceneFixture f;
    f.addScene(
        "A", R"({"objects": [{"name": "Kept", "components": [{"type": "Target", "other": "Local"}]},
                                    {"name": "Local"}]})");
    f.addScene("B", R"({"objects": []})");
    f.load("A");
    f.world.DontDestroyOnLoad(f.find("Kept"));
    auto* kept = f.find("Kept")->GetComponent<Target>();
    ASSERT_NE(kept->other, nullptr);
    f.world.LoadScene("B");
    EXPECT_EQ(kept->other, nullptr);
}

TEST(SceneLoader, AnIncludedFileIsAPieceOfTheSceneWithScenePaths) {
    SceneFixture f;
    f.data.write("levels/01-yard.json", R"({"name": "Level1", "active": false, "children": [
        {"name": "Crane", "components": [{"type": "Target", "other": "Canvas/Panel", "peer": "Levels/Level2/Truck"}]}]})");
    f.data.write(
        "levels/02-road.json",
        R"({"name": "Level2", "children": [{"name": "Truck", "components": [{"type": "Target"}]}]})");
    f.addScene("S", R"({"objects": [
        {"name": "Canvas", "children": [{"name": "Panel"}]},
        {"name": "Levels", "children": [{"include": "levels/01-yard.json", "_note": "the tutorial"},
                                        {"include": "levels/02-road.json"}]},
        {"name": "Manager", "components": [{"type": "Target", "list": ["Levels/Level1", "Levels/Level2"]}]}
    ]})");
    f.load("S");
    auto* crane = f.find("Levels/Level1/Crane")->GetComponent<Target>();
    ASSERT_NE(crane, nullptr);
    EXPECT_FALSE(f.find("Levels/Level1")->activeSelf());
    EXPECT_EQ(crane->other, f.find("Canvas/Panel"));
    EXPECT_EQ(crane->peer, f.find("Levels/Level2/Truck")->GetComponent<Target>());
    EXPECT_EQ(f.find("Manager")->GetComponent<Target>()->list,
              (std::vector<GameObject*>{f.find("Levels/Level1"), f.find("Levels/Level2")}));
}

// Scene, included and template files alike may name the script that writes them.
TEST(SceneLoader, AFileMayNameTheScriptThatWritesIt) {
    SceneFixture f;
    f.addPrefab("crane", R"({"generatedBy": "scripts/a.py", "name": "Crane",
                            "children": [{"name": "Jib"}]})");
    f.data.write("levels/01-yard.json", R"({"generatedBy": "scripts/b.py", "name": "Level1",
        "children": [{"prefab": "crane", "name": "Crane"}]})");
    f.addScene("S", R"({"generatedBy": "scripts/c.py", "objects": [
        {"name": "Levels", "children": [{"include": "levels/01-yard.json"}]}]})");
    f.load("S");
    EXPECT_NE(f.find("Levels/Level1/Crane/Jib"), nullptr);
}

TEST(SceneLoader, IncludeErrorsNameTheFileTheyAreIn) {
    struct Case {
        const char* include;    // the scene's entry
        const char* levelFile;  // contents of data/levels/bad.json
        const char* file;       // the file the message names, below data/
        const char* expected;
    };
    const Case cases[] = {
        {R"({"include": "levels/bad.json"})",
         R"({"name": "L", "components": [{"type": "Target", "other": "Nowhere"}]})",
         "levels/bad.json", ": /components/0/other: no object at path 'Nowhere'"},
        {R"({"include": "levels/bad.json"})", R"({"name": "L",})", "scenes/Bad.json",
         "levels/bad.json: /: not valid JSON"},
        {R"({"include": "levels/none.json"})", "{}", "scenes/Bad.json",
         ": /objects/0/include: 'levels/none.json' could not be included"},
        {R"({"include": "../bad.json"})", "{}", "scenes/Bad.json",
         ": /objects/0/include: '../bad.json' could not be included"},
        {R"({"include": "levels/bad.json", "name": "X"})", R"({"name": "L"})", "scenes/Bad.json",
         ": /objects/0/name: an included object is set in its own file"},
        {R"({"include": "levels/bad.json"})", R"({"include": "levels/bad.json"})",
         "levels/bad.json", "includes nest deeper than 16"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        SceneFixture f;
        f.data.write("levels/bad.json", c.levelFile);
        f.addScene("Bad", std::string(R"({"objects": [)") + c.include + "]}");
        try {
            f.load("Bad");
            ADD_FAILURE() << "loaded";
        } catch (const SceneError& e) {
            const std::string msg = e.what();
            EXPECT_EQ(msg.rfind(f.data.file(c.file), 0), 0u) << msg;
            EXPECT_NE(msg.find(c.expected), std::string::npos) << msg;
        }
        EXPECT_TRUE(f.world.roots().empty());
    }
}
