#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/json_file.h"
#include "platform/core/world.h"
#include "platform/graphics/model_renderer.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/scene_library.h"

using namespace cw;

namespace {

// How a prop meets a machine: lying flat on the ground (driven over), standing solid in the
// way, or loose (knocked aside).
enum class Kind { Ground, Solid, Loose };

const std::map<std::string, Kind> kProps = {
    {"prop_road", Kind::Ground},        {"prop_road_pad", Kind::Ground},
    {"prop_cone", Kind::Loose},         {"prop_barrier", Kind::Solid},
    {"prop_fence", Kind::Solid},        {"prop_kerb", Kind::Solid},
    {"prop_site_office", Kind::Solid},  {"prop_toilet", Kind::Solid},
    {"prop_skip", Kind::Solid},         {"prop_floodlight", Kind::Solid},
    {"prop_pallet_stack", Kind::Solid}, {"prop_pipe_stack", Kind::Solid},
    {"prop_rebar", Kind::Solid},        {"prop_sand_pile", Kind::Solid},
    {"prop_gravel_pile", Kind::Solid},  {"prop_trestle", Kind::Solid},
    {"prop_block_stack", Kind::Solid},
};

}  // namespace

// Every prop template loads its model onto the ground; a small body dropped onto the middle of
// a solid one comes to rest on it, so its collider stands where its model is drawn.
TEST(SiteProps, EachTemplateLoadsItsModelAndSolidOnesCarryABodyDroppedOnThem) {
    int seen = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(CW_DEFAULT_DATA_DIR) + "/prefabs")) {
        const std::string name = entry.path().stem().string();
        if (name.rfind("prop_", 0) != 0) continue;
        SCOPED_TRACE(name);
        ++seen;
        const auto kind = kProps.find(name);
        ASSERT_NE(kind, kProps.end()) << "a prop template the table does not know";
        SceneLibrary library{CW_DEFAULT_DATA_DIR};
        World world;
        world.SetSceneSource(&library);
        const std::string scene =
            R"({"objects": [
                {"name": "Ground", "position": [0, -0.5, 0],
                 "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]},
                {"prefab": ")" +
            name + R"(", "name": "Prop"},
                {"name": "Probe", "position": [0, 6, 0], "components": [
                  {"type": "Rigidbody", "mass": 20},
                  {"type": "BoxCollider", "size": [0.3, 0.3, 0.3]}]}]})";
        library.PopulateFromJson(world, ParseJsonText(scene, name), name);
        GameObject* prop = world.FindPath("Prop");
        ASSERT_NE(prop, nullptr);
        EXPECT_NE(prop->GetComponentInChildren<ModelRenderer>(), nullptr);
        const Rigidbody* body = prop->GetComponent<Rigidbody>();
        EXPECT_EQ(body != nullptr && !body->isKinematic, kind->second == Kind::Loose);
        if (kind->second == Kind::Loose) continue;
        for (int frame = 0; frame < 180; ++frame) world.Step(1.0f / 60.0f);
        const float rest = world.FindPath("Probe")->transform()->position().y;
        // On the bare ground the probe's centre rests at 0.15 m; the lowest solid prop, the
        // kerb, holds it at 0.4 m.
        if (kind->second == Kind::Ground) {
            EXPECT_LT(rest, 0.3f);
        } else {
            EXPECT_GT(rest, 0.3f);
        }
    }
    EXPECT_EQ(seen, static_cast<int>(kProps.size())) << "a prop in the table has no template";
}
