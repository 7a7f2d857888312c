// One physics step of a 200-body scene: through the engine layer (objects, components,
// PhysicsWorld sync, pose write-back, contact events) against the same scene on Bullet alone.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace {
// slot() lays out 100 boxes a layer, so 200 bodies fill two layers. Both scenes use this count,
// which keeps the comparison even.
constexpr int kBodies = 200;
constexpr int kStepsPerScene = 150;  // falling, piling up, settling
constexpr float kDt = 0.02f;

// Start position of box i, shared by both scenes so they begin from the same pile. For i = 123: x
// = 3, z = 2, y = 1, giving (-2.49, 3.65, -4.0).
cw::Vec3 slot(int i) {
    // 10 x 10 columns, two layers, a little jitter so the pile does not stand perfectly still.
    const int x = i % 10, z = (i / 10) % 10, y = i / 100;
    return {x * 1.5f - 7.0f + 0.01f * y, 2.0f + y * 1.5f + 0.05f * x, z * 1.5f - 7.0f};
}

// The floor is 1 thick and centred at y = -0.5, so its top lies at 0. Its full size of 100 x 1 x
// 100 matches the half extents of 50, 0.5, 50 in BulletScene.
struct EngineScene {
    std::unique_ptr<cw::World> world = std::make_unique<cw::World>();
    EngineScene() {
        cw::GameObject* floor = world->CreateObject("Floor");
        floor->transform()->setPosition({0, -0.5f, 0});
        floor->AddComponent<cw::BoxCollider>()->size = {100, 1, 100};
        for (int i = 0; i < kBodies; ++i) {
            cw::GameObject* o = world->CreateObject("Box");
            o->transform()->setPosition(slot(i));
            o->AddComponent<cw::BoxCollider>();
            o->AddComponent<cw::Rigidbody>();
        }
        // Called from the constructor, so this first Sync stays out of the timed step().
        world->GetSystem<cw::PhysicsWorld>().Sync();
    }
    void step() { world->Step(kDt); }
};

// Member order matters. The world holds pointers to the four objects declared before it, and the
// bodies point to the shapes and motion states, so destruction in reverse order takes each user
// before what it uses.
struct BulletScene {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape floorShape{btVector3(50, 0.5f, 50)};
    btBoxShape boxShape{btVector3(0.5f, 0.5f, 0.5f)};
    std::vector<std::unique_ptr<btDefaultMotionState>> motions;
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    BulletScene() {
        world.setGravity(btVector3(0, -9.81f, 0));
        add(floorShape, 0, btVector3(0, -0.5f, 0));
        for (int i = 0; i < kBodies; ++i) {
            const cw::Vec3 p = slot(i);
            add(boxShape, 1, btVector3(p.x, p.y, p.z));
        }
    }
    // The bodies vector is destroyed before the world, which holds only raw pointers to its
    // bodies, so they must be taken out first.
    ~BulletScene() {
        for (auto& b : bodies) world.removeRigidBody(b.get());
    }
    // Mass 0 makes a static body in Bullet and its inertia stays zero. The shape is shared, not
    // copied, so it must outlive the body.
    void add(btCollisionShape& shape, float mass, const btVector3& at) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape.calculateLocalInertia(mass, inertia);
        motions.push_back(
            std::make_unique<btDefaultMotionState>(btTransform(btQuaternion::getIdentity(), at)));
        bodies.push_back(std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(mass, motions.back().get(), &shape, inertia)));
        world.addRigidBody(bodies.back().get());
    }
    // With zero substeps Bullet advances by exactly the given time in one step, with no
    // accumulator or interpolation.
    void step() { world.stepSimulation(kDt, 0, kDt); }
};

template <class Scene>
void stepScene(benchmark::State& state) {
    auto scene = std::make_unique<Scene>();
    int steps = 0;
    for (auto _ : state) {
        // The 151st iteration finds steps at 150 and rebuilds; steps becomes 1 because the step
        // below already belongs to the new scene.
        if (steps++ == kStepsPerScene) {
            state.PauseTiming();
            // Frees the old scene first, so two never exist at once.
            scene.reset();
            scene = std::make_unique<Scene>();
            steps = 1;
            state.ResumeTiming();
        }
        scene->step();
    }
}

void BM_PhysicsStep_Engine(benchmark::State& state) { stepScene<EngineScene>(state); }
void BM_PhysicsStep_BulletDirect(benchmark::State& state) { stepScene<BulletScene>(state); }

// Both scenes through the same life, timed step by step; reports the engine/Bullet ratio.
void BM_PhysicsStep_Ratio(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    double engineSeconds = 0, bulletSeconds = 0;
    long steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        EngineScene engine;
        BulletScene bullet;
        state.ResumeTiming();
        // Alternating the two steps spreads machine noise over both. The counters use these clock
        // readings alone, so building and tearing down the scenes does not enter them.
        for (int i = 0; i < kStepsPerScene; ++i) {
            auto t0 = Clock::now();
            engine.step();
            auto t1 = Clock::now();
            bullet.step();
            auto t2 = Clock::now();
            engineSeconds += std::chrono::duration<double>(t1 - t0).count();
            bulletSeconds += std::chrono::duration<double>(t2 - t1).count();
        }
        steps += kStepsPerScene;
    }
    // Mean per step: 20 iterations of 150 steps give 3000, so 0.6 s in total would read as 200 us.
    state.counters["engine_us"] = 1e6 * engineSeconds / static_cast<double>(steps);
    state.counters["bullet_us"] = 1e6 * bulletSeconds / static_cast<double>(steps);
    state.counters["ratio"] = bulletSeconds > 0 ? engineSeconds / bulletSeconds : 0;
}
}  // namespace

BENCHMARK(BM_PhysicsStep_Engine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStep_BulletDirect)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStep_Ratio)->Unit(benchmark::kMillisecond)->Iterations(20);
