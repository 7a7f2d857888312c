#include <gtest/gtest.h>

#include "../physics/physics_fixture.h"
#include "platform/settings/player_settings.h"
#include "platform/vehicles/wheeled_vehicle.h"

using namespace cw;

namespace {
struct Car {
    PhysicsScene s;
    GameObject* body;
    WheeledVehicle* car;

    Car() {
        s.floor(400);
        body = s.object("Car", {0, 1.0f, 0});
        s.box(body, Vec3(1.8f, 0.6f, 4));
        s.body(body, 1200);
        car = body->AddComponent<WheeledVehicle>();
        for (float z : {1.4f, -1.4f}) {
            for (float x : {-0.9f, 0.9f}) {
                GameObject* w = s.object("Wheel", {x, 0.6f, z}, body->transform());
                (z > 0 ? car->frontWheels : car->rearWheels).push_back(w->transform());
            }
        }
        s.seconds(1);  // settle on the suspension
    }
    void drive(float seconds, float gas, float brake, float steer) {
        car->gasInput = gas;
        car->brakeInput = brake;
        car->steerInput = steer;
        s.seconds(seconds);
    }
};
}  // namespace

TEST(WheeledVehicle, RestsOnItsWheelsAndAcceleratesFromGas) {
    Car c;
    EXPECT_TRUE(c.car->grounded());
    EXPECT_NEAR(c.car->speed(), 0.0f, 0.5f);
    const float y = c.body->transform()->position().y;
    EXPECT_GT(y, 0.6f);  // held up by the suspension, not lying on the chassis box
    c.drive(3, 1, 0, 0);
    EXPECT_GT(c.car->speed(), 40.0f);  // ~6 m/s² for 3 s
    EXPECT_GT(c.body->transform()->position().z, 15.0f);
    EXPECT_NEAR(c.body->transform()->position().x, 0.0f, 0.2f);
}

TEST(WheeledVehicle, BrakesToAStopThenReverses) {
    Car c;
    c.drive(2, 1, 0, 0);
    const float before = c.car->speed();

    c.drive(0.5f, 0, 1, 0);
    EXPECT_LT(c.car->speed(), before - 10.0f);
    c.drive(2, 0, 1, 0);
    EXPECT_LT(c.car->speed(), -3.0f);  // still holding brake at a standstill: reverse
}

// The world is right-handed with +Y up: a driver facing +Z has -X on the right hand, and a
// right turn is clockwise seen from above (a negative angle about Y).
TEST(WheeledVehicle, PositiveSteerTurnsToTheDriversRight) {
    Car c;
    c.drive(1.5f, 1, 0, 0);
    c.drive(0.8f, 0.5f, 0, 1);
    EXPECT_LT(c.body->transform()->position().x, -1.0f);
    EXPECT_LT(SignedAngle(c.body->transform()->eulerAngles().y), -30.0f);
    EXPECT_GT(c.body->transform()->up().y, 0.99f);  // turned, not rolled
    c.drive(1, 0.5f, 0, -1);                        // and back the other way
    EXPECT_GT(SignedAngle(c.body->transform()->eulerAngles().y), -20.0f);
}

// The player's steering sensitivity scales what a press does: at half, the same full press
// turns the car about half as far.
TEST(WheeledVehicle, SteeringSensitivityScalesHowFarAPressTurns) {
    float turned[2] = {};
    for (const int sensitivity : {100, 50}) {
        Car c;
        {
            World::Scope inWorld(c.s.world);
            PlayerSettings::Current().Set(Setting::SteeringSensitivity, sensitivity);
        }
        c.drive(1.5f, 1, 0, 0);
        c.drive(0.8f, 0.5f, 0, 1);
        turned[sensitivity == 50] = -SignedAngle(c.body->transform()->eulerAngles().y);
    }
    EXPECT_GT(turned[0], 30.0f);
    EXPECT_NEAR(turned[1], turned[0] / 2, turned[0] / 5);
}

// Released at speed, a vehicle slows down by rolling resistance and engine braking (it used to
// keep its speed for ever); with both at 0 it coasts on.
TEST(WheeledVehicle, OffTheGasItSlowsDownAndStops) {
    struct Case {
        float rolling, engine;
        float minDropKmh, maxDropKmh;  // over 4 s off the gas
    };
    // 1.3 m/s² is 18.7 km/h over 4 s.
    for (const Case k : {Case{0.3f, 1.0f, 14, 24}, Case{0, 0, 0, 3}}) {
        SCOPED_TRACE(k.engine);
        Car c;
        c.car->rollingResistance = k.rolling;
        c.car->engineBraking = k.engine;
        c.drive(3, 1, 0, 0);
        const float released = c.car->speed();
        ASSERT_GT(released, 50.0f);
        c.drive(4, 0, 0, 0);
        EXPECT_GE(released - c.car->speed(), k.minDropKmh);
        EXPECT_LE(released - c.car->speed(), k.maxDropKmh);
        if (k.engine > 0) {
            c.drive(12, 0, 0, 0);
            EXPECT_NEAR(c.car->speed(), 0.0f, 0.5f);  // and comes to rest, not creeping on
        }
    }
}

TEST(WheeledVehicle, AboveItsTopSpeedItIsBrakedBackEvenOnTheGas) {
    Car c;
    c.body->GetComponent<Rigidbody>()->setVelocity(c.body->transform()->forward() *
                                                   (2 * c.car->maxSpeed / 3.6f));
    c.drive(2, 1, 0, 0);
    EXPECT_LT(c.car->speed(), 2 * c.car->maxSpeed - 20);  // braked at half the brake's strength
    c.drive(5, 1, 0, 0);
    EXPECT_LT(c.car->speed(), c.car->maxSpeed + 3);
    EXPECT_GT(c.car->speed(), c.car->maxSpeed - 10);
}

TEST(WheeledVehicle, IgnoresInputsWhileItCannotBeControlled) {
    Car c;
    c.car->canControl = false;
    c.drive(2, 1, 0, 1);
    EXPECT_NEAR(c.car->speed(), 0.0f, 0.5f);
}

TEST(WheeledVehicle, StartRaisesThePlayerVehicleSpawnedEvent) {
    PhysicsScene s;
    std::vector<WheeledVehicle*> seen;
    int owner = 0;
    WheeledVehicle::PlayerVehicleSpawned(s.world).Subscribe(
        &owner, [&](WheeledVehicle& v) { seen.push_back(&v); });
    GameObject* o = s.object("Car", {0, 0, 0});
    s.body(o, 1000);
    auto* v = o->AddComponent<WheeledVehicle>();
    v->aiDriven = true;
    s.world.Step(1.0f / 60.0f);
    s.world.Step(1.0f / 60.0f);
    WheeledVehicle::PlayerVehicleSpawned(s.world).Unsubscribe(&owner);
    s.object("Other", {5, 0, 0})->AddComponent<WheeledVehicle>();
    s.world.Step(1.0f / 60.0f);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], v);
    EXPECT_TRUE(seen[0]->aiDriven);
}
