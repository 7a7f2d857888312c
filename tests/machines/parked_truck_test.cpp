#include <gtest/gtest.h>

#include <cmath>
#include <iostream>

#include "app/game_session.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "support/temp_dir.h"

// The pipe level's truck stands parked with its handbrake on while loads are set into its bed.
// A crate dropped onto the bed used to make it creep about a metre over a minute and a half.
TEST(ParkedTruck, HoldsStillUnderACrateDroppedOnItsBed) {
    TempDir tmp;
    cw::app::Options options;
    options.headless = true;
    options.scene = "GamePlay";
    options.level = 11;
    options.saveDir = tmp.file("save");
    options.logFile = tmp.file("log.txt");
    cw::app::GameSession session(options);
    session.Start();
    cw::World& world = session.world();
    cw::GameObject* truck = world.FindPath("Levels/Level11/Truck");
    ASSERT_NE(truck, nullptr);
    constexpr float dt = 1.0f / 60.0f;
    for (int i = 0; i < 3 * 60; ++i) session.Frame(dt);  // settled on its wheels

    const cw::Transform* t = truck->transform();
    cw::GameObject* crate = world.CreateObject("DroppedCrate");
    crate->transform()->setPosition(t->position() + t->up() * 2.5f - t->forward() * 1.2f);
    crate->AddComponent<cw::BoxCollider>()->size = cw::Vec3(1.2f, 1.0f, 1.2f);
    crate->AddComponent<cw::Rigidbody>()->mass = 250;
    const cw::Vec3 before = t->position();
    float drift = 0;
    for (int i = 0; i < 60 * 60; ++i) {
        session.Frame(dt);
        const cw::Vec3 d = t->position() - before;
        drift = std::max(drift, std::hypot(d.x, d.z));
    }
    std::cout << "the parked truck moved at most " << drift << " m; the crate rests at "
              << crate->transform()->position().y - t->position().y << " m above its centre\n";
    EXPECT_LT(drift, 0.05f);
    EXPECT_GT(crate->transform()->position().y, t->position().y);  // on the bed, not through it
}
