#include <gtest/gtest.h>

#include "app/state_dump.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "support/scene_fixture.h"

using namespace cw;

TEST(Registry, EveryComponentNameIsTakenOnce) {
    EXPECT_TRUE(TypeRegistry::Table().Duplicates().empty())
        << testing::PrintToString(TypeRegistry::Table().Duplicates());
}

namespace {

// The dump of `type` on a fresh object, against the dump of the same type loaded from that
// dump as scene data in another world. Empty when they agree.
std::string roundTripProblem(const TypeInfo& type) {
    nlohmann::json first;
    {
        World made;  // gone before the load, as game flags of one world reset with it
        first = app::DumpComponent(*made.CreateObject("Probe")->AddComponent(type));
    }

    nlohmann::json entry = first["fields"];
    entry["type"] = type.name;
    if (first.contains("enabled")) entry["enabled"] = first["enabled"];
    SceneFixture loaded;
    const nlohmann::json scene = {{"objects", {{{"name", "Probe"}, {"components", {entry}}}}}};
    loaded.addScene("RoundTrip", scene.dump());
    try {
        loaded.load("RoundTrip");
    } catch (const std::exception& e) {
        return std::string("its dump does not load: ") + e.what();
    }
    for (const GameObject* o : loaded.world.AllObjects(true)) {
        if (o->name() != "Probe") continue;
        const Component* copy = o->GetComponent(type);
        if (!copy) return "the loaded object has no " + type.name;
        const nlohmann::json second = app::DumpComponent(*copy);
        if (second == first) return {};
        return "dumped " + first.dump() + "\n  reloaded " + second.dump();
    }
    return "the loaded scene has no Probe";
}

}  // namespace

// Every type a scene can add survives dump → scene data → dump unchanged: each reflected field
// has a codec that reads back what it writes, and a default the loader accepts.
TEST(Registry, EveryAddableTypeRoundTripsThroughTheDumpAndTheSceneLoader) {
    int checked = 0;
    for (const TypeInfo* type : TypeRegistry::All()) {
        if (!type->create) continue;  // shared bases: the loader refuses them by the same rule
        const std::string problem = roundTripProblem(*type);
        EXPECT_EQ(problem, "") << type->name;
        ++checked;
    }
    EXPECT_GT(checked, 0);
}
