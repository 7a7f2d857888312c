#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/world.h"

using namespace cw;

// Type queries keep their last answer between changes; every kind of change must show in the
// next answer, asked again right after it, inside a frame or outside one.
namespace {

class Marker : public Behaviour {
public:
    const TypeInfo& typeInfo() const override { return Behaviour::StaticType(); }
};

std::vector<std::string> namesOf(const std::vector<Marker*>& found) {
    std::vector<std::string> names;
    for (Marker* m : found) names.push_back(m->name());
    return names;
}

struct Scene {
    World world;
    GameObject* level = world.CreateObject("level");
    GameObject* a = world.CreateObject("a", level->transform());
    GameObject* b = world.CreateObject("b", level->transform());
    GameObject* shelf = world.CreateObject("shelf");
    Scene() {
        a->AddComponent<Marker>();
        b->AddComponent<Marker>();
        shelf->SetActive(false);
    }
    std::vector<std::string> active() { return namesOf(world.FindObjectsOfType<Marker>()); }
    std::vector<std::string> all() { return namesOf(world.FindObjectsOfType<Marker>(true)); }
};

}  // namespace

TEST(TypeQuery, EveryChangeShowsInTheNextAnswer) {
    using Names = std::vector<std::string>;
    struct Case {
        const char* what;
        std::function<void(Scene&)> change;
        Names active, all;
    };
    const std::vector<Case> cases = {
        {"level switched off", [](Scene& s) { s.level->SetActive(false); }, {}, {"a", "b"}},
        {"object switched off", [](Scene& s) { s.a->SetActive(false); }, {"b"}, {"a", "b"}},
        {"component added",
         [](Scene& s) { s.world.CreateObject("c")->AddComponent<Marker>(); },
         {"a", "b", "c"},
         {"a", "b", "c"}},
        {"component destroyed",
         [](Scene& s) { s.world.Destroy(s.a->GetComponent<Marker>()); },
         {"b"},
         {"b"}},
        {"object destroyed", [](Scene& s) { s.world.Destroy(s.b); }, {"a"}, {"a"}},
        {"moved under a switched-off parent",
         [](Scene& s) { s.a->transform()->SetParent(s.shelf->transform()); },
         {"b"},
         {"b", "a"}},
        {"moved to the front as a root",
         [](Scene& s) {
             s.b->transform()->SetParent(nullptr);
             s.level->transform()->SetParent(s.b->transform());
         },
         {"b", "a"},
         {"b", "a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (bool inFrame : {false, true}) {
            SCOPED_TRACE(inFrame ? "inside a frame" : "outside a frame");
            Scene s;
            ASSERT_EQ(s.active(), (Names{"a", "b"}));  // the answer the change must replace
            ASSERT_EQ(s.all(), (Names{"a", "b"}));
            Names active, all;
            if (inFrame) {
                s.world.QueueEvent([&] {
                    c.change(s);
                    active = s.active();
                    all = s.all();
                });
                s.world.Step(1.0 / 60);
            } else {
                c.change(s);
                active = s.active();
                all = s.all();
            }
            // A destroy inside a frame leaves the object in place until the frame's end.
            const bool objectStillThere = inFrame && std::string(c.what) == "object destroyed";
            const Names before{"a", "b"};
            EXPECT_EQ(active, objectStillThere ? before : c.active);
            EXPECT_EQ(all, objectStillThere ? before : c.all);
            EXPECT_EQ(s.active(), c.active);  // and after the frame
        }
    }
}
