/*
 * Runs particle systems in fixed steps of simulated time and checks how many particles are alive,
 * how long they last, and what they hit. The first two tests step a bare World; the collision test
 * uses the physics fixture, with a floor below a spout that points down.
 */
#include <gtest/gtest.h>

#include "../physics/physics_fixture.h"
#include "platform/particles/particle_system.h"

using namespace cw;

namespace {
// Notes the name of the other object for each collision callback, in order. It sits on both the
// spout and the floor, since each side is told about the other.
class ParticleHits : public Behaviour {
    CW_COMPONENT(ParticleHits, Behaviour)
public:
    std::vector<std::string> hits;
    void OnParticleCollision(GameObject& other) override { hits.push_back(other.name()); }
};
}  // namespace
CW_REFLECT(ParticleHits, "Tests.ParticleHits") {}

TEST(ParticleSystem, EmitsAtItsRateUpToTheMaximum) {
    World world;
    GameObject* o = world.CreateObject("Spray");
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->emissionRate = 60;
    ps->startLifetime = 10;
    ps->maxParticles = 30;
    // At 60 per second a step of 1/60 s emits one particle, so 20 steps give 20. Another 40 would
    // make 60, but the maximum holds the count at 30, and a lifetime of 10 s means none expire
    // meanwhile.
    for (int i = 0; i < 20; ++i) world.Step(1.0f / 60.0f);
    EXPECT_EQ(ps->particleCount(), 20);
    for (int i = 0; i < 40; ++i) world.Step(1.0f / 60.0f);
    EXPECT_EQ(ps->particleCount(), 30);
    ps->maxParticles = 0;  // the budget only limits new ones
    ps->emissionEnabled = false;
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(ps->particleCount(), 30);
}

TEST(ParticleSystem, ParticlesLiveOutTheirLifetimeAfterStop) {
    World world;
    auto* ps = world.CreateObject("Spray")->AddComponent<ParticleSystem>();
    ps->emissionRate = 60;
    ps->startLifetime = 0.5f;
    for (int i = 0; i < 30; ++i) world.Step(1.0f / 60.0f);
    EXPECT_GT(ps->particleCount(), 20);
    ps->Stop();
    // A lifetime of 0.5 s is 30 steps; the extra one allows for rounding in the summed step times.
    for (int i = 0; i < 31; ++i) world.Step(1.0f / 60.0f);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST(ParticleSystem, CollisionsAreReportedToTheSystemWithTheObjectHit) {
    PhysicsScene s;
    GameObject* patch = s.floor();
    patch->setName("Patch");
    GameObject* spout = s.object("Spout", {0, 3, 0});
    spout->transform()->setLocalEulerAngles(Vec3(90, 0, 0));  // forward points down
    auto* ps = spout->AddComponent<ParticleSystem>();
    ps->collisionEnabled = true;
    ps->emissionRate = 30;
    ps->startSpeed = 2;
    auto* log = spout->AddComponent<ParticleHits>();
    auto* patchLog = patch->AddComponent<ParticleHits>();
    // At speed 2 a particle covers only about 0.2 of the 3 units to the floor in 0.1 s, so a hit
    // this early would be false.
    s.seconds(0.1f);
    EXPECT_TRUE(log->hits.empty());
    s.seconds(2);
    ASSERT_FALSE(log->hits.empty());
    EXPECT_EQ(log->hits.front(), "Patch");
    EXPECT_EQ(patchLog->hits.front(), "Spout");
    for (const Particle& p : ps->particles()) EXPECT_GT(p.position.y, -0.01f);  // none fell through
}
