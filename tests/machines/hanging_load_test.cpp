#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <string>

#include <glm/geometric.hpp>

#include "app/game_session.h"
#include "autoplay/pilot.h"
#include "autoplay/pilot_controls.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/character_joint.h"
#include "platform/physics/rigidbody.h"
#include "support/temp_dir.h"

// A load lifted by the real tower crane levels, its crane then slewed at full speed for 3 s and
// let go, as a player does: the load hangs plumb and level, and the swing dies out once the jib
// stops. The roof of the roof-fitting level used to stand on its edge for as long as it hung.
namespace {

struct Carry {
    const char* name;
    int level;
    const char* load;
    const char* crane;
    // The crane has the load and has lifted it clear of where it lay.
    std::function<bool(cw::World&, cw::GameObject& load)> carried;
    float maxTilt;    // degrees from level
    float maxSettle;  // seconds from the jib stopping until the hook hangs within 0.3 m of plumb
};

struct Figures {
    float ropeSwing = 0;  // the hook's farthest from straight below the trolley, metres
    float offPlumb = 0;   // the load's farthest from straight below the trolley, metres
    float tilt = 0;       // the load's most from level, degrees
    float settle = -1;    // seconds from the slew's release until the hook swings within 0.3 m
};

float horizontal(const cw::Vec3& a, const cw::Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

Figures measure(const Carry& c) {
    TempDir tmp;
    cw::app::Options options;
    options.headless = true;
    options.scene = "GamePlay";
    options.level = c.level;
    options.saveDir = tmp.file("save");
    options.logFile = tmp.file("log.txt");
    cw::app::GameSession session(options);
    session.Start();
    cw::World& world = session.world();
    const std::string crane = std::string(c.crane);
    cw::GameObject* load = world.FindPath(c.load);
    cw::GameObject* trolley = world.FindPath(crane + "/Slewing/Trolley");
    cw::GameObject* hook = world.FindPath(crane + "/Hook");
    if (!load || !trolley || !hook) {
        ADD_FAILURE() << "no " << c.load << ", trolley or hook";
        return {};
    }
    constexpr float dt = 1.0f / 60.0f;
    // The level's pilot picks the load up and hauls it in.
    std::unique_ptr<autoplay::Pilot> pilot = autoplay::MakePilot(c.level);
    int frame = 0;
    for (; frame < 120 * 60; ++frame) {
        const float hang = trolley->transform()->position().y - hook->transform()->position().y;
        if (c.carried(world, *load) && hang < 3.0f) break;  // hauled in to the top
        pilot->Frame(world);
        session.Frame(dt);
    }
    Figures f;
    if (frame == 120 * 60) {
        ADD_FAILURE() << "the pilot never lifted the load";
        return f;
    }
    // The player's hands: full slew for 3 s, then nothing for 15 s.
    for (const char* axis : {"MCUD", "Rope"}) autoplay::Hold(axis, 0);
    for (int i = 0; i < 18 * 60; ++i) {
        const float t = i * dt;
        autoplay::Hold("MCLR", t < 3 ? 1.0f : 0.0f);
        session.Frame(dt);
        if (!c.carried(world, *load)) {
            ADD_FAILURE() << "the load came off at " << t << " s";
            break;
        }
        const cw::Vec3 above = trolley->transform()->position();
        const float swing = horizontal(hook->transform()->position(), above);
        const float up = std::clamp(load->transform()->up().y, -1.0f, 1.0f);
        if (std::getenv("CW_SWING_TRACE") && i % 15 == 0)
            std::fprintf(stderr, "t=%.2f swing=%.2f load=%.2f tilt=%.1f\n", t, swing,
                         horizontal(load->transform()->position(), above),
                         glm::degrees(std::acos(up)));
        f.ropeSwing = std::max(f.ropeSwing, swing);
        f.offPlumb = std::max(f.offPlumb, horizontal(load->transform()->position(), above));
        f.tilt = std::max(f.tilt, glm::degrees(std::acos(up)));
        if (t >= 3 && swing > 0.3f) f.settle = t - 3;
    }
    autoplay::Hold("MCLR", 0);
    return f;
}

class HangingLoad : public testing::TestWithParam<Carry> {};

TEST_P(HangingLoad, HangsPlumbAndLevelAndSettlesAfterAFullSlew) {
    const Carry& c = GetParam();
    const Figures f = measure(c);
    std::cout << c.name << ": the hook swung out to " << f.ropeSwing << " m, the load to "
              << f.offPlumb << " m off plumb, tilted at most " << f.tilt
              << " deg; the swing was within 0.3 m " << f.settle << " s after the slew stopped\n";
    EXPECT_LT(f.tilt, c.maxTilt);
    EXPECT_LT(f.settle, c.maxSettle);
}

bool roofLifted(cw::World& world, cw::GameObject& roof) {
    auto* joint = roof.GetComponent<cw::CharacterJoint>();
    cw::GameObject* hook = world.FindPath("Levels/Level9/TowerCrane/Hook");
    return joint && hook && joint->connectedBody == hook->GetComponent<cw::Rigidbody>() &&
           roof.transform()->position().y > 2.2f;
}

bool onTheRopeHook(cw::World&, cw::GameObject& load) {
    const cw::Transform* parent = load.transform()->parent();
    return parent && parent->gameObject()->name() == "HookTrigger";
}

INSTANTIATE_TEST_SUITE_P(Levels, HangingLoad,
                         testing::Values(Carry{"RoofOnTheConnector", 9, "Levels/Level9/Roof1",
                                               "Levels/Level9/TowerCrane", roofLifted, 30, 8},
                                         Carry{"CrateOnTheRopeHook", 3, "Levels/Level3/Loads/Load1",
                                               "Levels/Level3/TowerCrane", onTheRopeHook, 30, 8}),
                         [](const testing::TestParamInfo<Carry>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
