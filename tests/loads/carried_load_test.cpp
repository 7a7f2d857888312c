#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "app/game_session.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/character_joint.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "support/temp_dir.h"

// Whole pilot runs of the levels whose machines carry loads: while a load is carried it never
// reaches into a machine, a structure or the ground, and once it has hung a moment it hangs
// level under what holds it. Players saw pipes pass through the truck's bed, a crate hang from
// one corner, a roof piece hang on its edge and a casting tilt to 66 degrees.
namespace {

struct CarryRun {
    const char* name;
    int level;
    std::vector<const char*> loads;
    float maxTilt;  // degrees from level, once the load has hung for kSettle seconds
};

constexpr float kDepthBound = 0.05f;  // metres
constexpr float kSettle = 2.0f;       // seconds from take hold until the tilt is judged

// A load is carried while a hook holds it as a child, or while its joint holds it to a body
// other than the one it rested on at the start.
struct Watched {
    cw::GameObject* load = nullptr;
    cw::Rigidbody* restingOn = nullptr;
    float carriedFor = 0;
    bool everCarried = false;
};

bool carried(const Watched& w) {
    if (const cw::Transform* p = w.load->transform()->parent())
        if (p->gameObject()->name() == "HookTrigger") return true;
    auto* joint = w.load->GetComponent<cw::CharacterJoint>();
    return joint && joint->connectedBody && joint->connectedBody != w.restingOn;
}

struct Figures {
    float depth = 0;  // deepest reach into another body while carried, metres
    float tilt = 0;   // most from level once hung, degrees
    bool won = false;
    int carried = 0;  // loads that were ever carried
};

Figures run(const CarryRun& c) {
    TempDir tmp;
    cw::app::Options options;
    options.headless = true;
    options.scene = "GamePlay";
    options.level = c.level;
    options.autoplay = true;
    options.saveDir = tmp.file("save");
    options.logFile = tmp.file("log.txt");
    cw::app::GameSession session(options);
    session.Start();
    cw::World& world = session.world();
    std::vector<Watched> watched;
    for (const char* path : c.loads) {
        cw::GameObject* load = world.FindPath(path);
        if (!load) {
            ADD_FAILURE() << "no " << path;
            return {};
        }
        auto* joint = load->GetComponent<cw::CharacterJoint>();
        watched.push_back({load, joint ? joint->connectedBody : nullptr});
    }
    auto& physics = world.GetSystem<cw::PhysicsWorld>();
    constexpr float dt = 1.0f / 60.0f;
    Figures f;
    while (!session.ShouldStop()) {
        session.Frame(dt);
        for (Watched& w : watched) {
            if (w.load->destroyed() || !carried(w)) {
                w.carriedFor = 0;
                continue;
            }
            w.everCarried = true;
            w.carriedFor += dt;
            for (auto* box : w.load->GetComponents<cw::BoxCollider>())
                f.depth = std::max(f.depth, physics.DeepestContact(*box));
            if (w.carriedFor >= kSettle) {
                const float up = std::clamp(w.load->transform()->up().y, -1.0f, 1.0f);
                f.tilt = std::max(f.tilt, glm::degrees(std::acos(up)));
            }
        }
    }
    f.won = session.Finish() == 0;
    for (const Watched& w : watched) f.carried += w.everCarried;
    return f;
}

class CarriedLoad : public testing::TestWithParam<CarryRun> {};

TEST_P(CarriedLoad, NeverReachesIntoAnotherBodyAndHangsLevel) {
    const CarryRun& c = GetParam();
    const Figures f = run(c);
    std::cout << c.name << ": deepest contact " << f.depth << " m, tilt at most " << f.tilt
              << " deg once hung\n";
    EXPECT_TRUE(f.won);
    EXPECT_EQ(f.carried, static_cast<int>(c.loads.size()));
    EXPECT_LT(f.depth, kDepthBound);
    EXPECT_LT(f.tilt, c.maxTilt);
}

std::string nameOf(const testing::TestParamInfo<CarryRun>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(
    PilotRuns, CarriedLoad,
    testing::Values(
        CarryRun{"CrateAndSteelOnTheMobileCrane",
                 5,
                 {"Levels/Level5/Loads/Load1", "Levels/Level5/Loads/Load2"},
                 10},
        CarryRun{"RoofPiecesOnTheConnector", 9, {"Levels/Level9/Roof1", "Levels/Level9/Roof2"}, 10},
        CarryRun{"PipesOnTheExcavator", 11, {"Levels/Level11/Pipe1", "Levels/Level11/Pipe2"}, 15},
        CarryRun{"CastingsInTheGripper",
                 19,
                 {"Levels/Level19/Casting1", "Levels/Level19/Casting2"},
                 15}),
    nameOf);

}  // namespace
