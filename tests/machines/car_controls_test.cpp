#include "machines/car_controls.h"

#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/input/axes.h"

namespace {

struct Inputs {
    float gas = -9, brake = -9, steer = -9, handbrake = -9, boost = -9;
};

class FakeCar : public cw::Behaviour, public vehicle_ports::Wheeled {
public:
    bool canControl() const override { return control; }
    bool aiDriven() const override { return ai; }
    void SetInputs(float g, float b, float s, float h, float n) override { in = {g, b, s, h, n}; }
    bool control = true;
    bool ai = false;
    Inputs in;
};

class FakeTank : public cw::Behaviour, public vehicle_ports::Tracked {
public:
    bool canControl() const override { return control; }
    void SetInputs(float g, float b, float s) override { in.gas = g, in.brake = b, in.steer = s; }
    bool control = true;
    Inputs in;
};

class CarControlsTest : public ::testing::Test {
protected:
    template <class T>
    T* spawn(const char* name) { return world.CreateObject(name)->AddComponent<T>(); }
    CarControls* bridge() {
        auto* c = world.CreateObject("CarControls")->AddComponent<CarControls>();
        c->gas_brake = "GasBrake";
        c->steer = "Steer";
        c->handbrake = "Handbrake";
        return c;
    }
    void axes(float gasBrake, float steer, float hb) {
        cw::TouchInput::SetAxis("GasBrake", gasBrake);
        cw::TouchInput::SetAxis("Steer", steer);
        cw::TouchInput::SetAxis("Handbrake", hb);
    }
    cw::World world;
};

TEST_F(CarControlsTest, GasAndBrakeComeFromOneAxis) {
    auto* car = spawn<FakeCar>("Truck");
    auto* c = bridge();
    const std::pair<float, std::pair<float, float>> cases[] = {
        {-1.0f, {-1.0f, 1.0f}}, {0.5f, {0.5f, 0.0f}}, {-0.25f, {-0.25f, 0.25f}}};
    for (const auto& [axis, expected] : cases) {
        axes(axis, 0, 0);
        world.Step(0.02f);
        EXPECT_FLOAT_EQ(c->gasInput, expected.first) << axis;
        EXPECT_FLOAT_EQ(c->brakeInput, expected.second) << axis;
        EXPECT_FLOAT_EQ(car->in.gas, expected.first) << axis;
        EXPECT_FLOAT_EQ(car->in.brake, expected.second) << axis;
    }
}

TEST_F(CarControlsTest, DrivableCarGetsAllFiveInputsWithTheExtraSteeringTerms) {
    auto* car = spawn<FakeCar>("Truck");
    auto* c = bridge();
    c->gyroInput = 0.1f;
    c->steeringWheelInput = 0.2f;
    axes(1, -0.5f, 1);
    world.Step(0.02f);
    EXPECT_FLOAT_EQ(car->in.steer, -0.2f);
    EXPECT_FLOAT_EQ(car->in.handbrake, 1);
    EXPECT_FLOAT_EQ(car->in.boost, 1);  // NOSInput, unchanged
}

TEST_F(CarControlsTest, AiAndUncontrollableVehiclesKeepTheirInputs) {
    auto* ai = spawn<FakeCar>("Traffic");
    ai->ai = true;
    auto* parked = spawn<FakeCar>("Parked");
    parked->control = false;
    bridge();
    axes(1, 1, 1);
    world.Step(0.02f);
    EXPECT_FLOAT_EQ(ai->in.gas, -9);
    EXPECT_FLOAT_EQ(parked->in.gas, -9);
}

TEST_F(CarControlsTest, TrackedVehicleGetsGasBrakeSteerOnly) {
    auto* tank = spawn<FakeTank>("Dozer");
    bridge();
    axes(-1, 0.5f, 1);
    world.Step(0.02f);
    EXPECT_FLOAT_EQ(tank->in.gas, -1);
    EXPECT_FLOAT_EQ(tank->in.brake, 1);
    EXPECT_FLOAT_EQ(tank->in.steer, 0.5f);
    EXPECT_FLOAT_EQ(tank->in.handbrake, -9);
}

TEST_F(CarControlsTest, NoVehiclesOnlyUpdatesTheInputFields) {
    auto* c = bridge();
    axes(-0.5f, 0.3f, 1);
    world.Step(0.02f);
    EXPECT_FLOAT_EQ(c->gasInput, -0.5f);
    EXPECT_FLOAT_EQ(c->brakeInput, 0.5f);
    EXPECT_FLOAT_EQ(c->steerInput, 0.3f);
    EXPECT_FLOAT_EQ(c->handbrakeInput, 1);
}

TEST_F(CarControlsTest, OnlyANonAiSpawnRescans) {
    auto* c = bridge();
    world.Step(0.02f);
    EXPECT_EQ(c->carControllers.size(), 0u);
    auto* ai = spawn<FakeCar>("Traffic");
    ai->ai = true;
    vehicle_ports::RaisePlayerVehicleSpawned(*ai);
    EXPECT_EQ(c->carControllers.size(), 0u);
    auto* player = spawn<FakeCar>("Truck");
    vehicle_ports::RaisePlayerVehicleSpawned(*player);
    EXPECT_EQ(c->carControllers.size(), 2u);
    // Disabled, it stops listening.
    c->setEnabled(false);
    spawn<FakeCar>("Truck2");
    vehicle_ports::RaisePlayerVehicleSpawned(*player);
    EXPECT_EQ(c->carControllers.size(), 2u);
}

TEST_F(CarControlsTest, VehiclesInInactiveGroupsWaitForTheNextScan) {
    cw::GameObject* group = world.CreateObject("Level2");
    auto* car = world.CreateObject("Truck", group->transform())->AddComponent<FakeCar>();
    group->SetActive(false);
    auto* c = bridge();
    group->SetActive(true);
    axes(1, 0, 0);
    world.Step(0.02f);
    EXPECT_FLOAT_EQ(car->in.gas, -9);
    c->GetVehicles();
    world.Step(0.02f);
    EXPECT_FLOAT_EQ(car->in.gas, 1);
}

TEST_F(CarControlsTest, DestroyedVehicleIsSkippedUntilTheNextScan) {
    auto* gone = spawn<FakeCar>("Wreck");
    auto* car = spawn<FakeCar>("Truck");
    auto* c = bridge();
    world.Destroy(gone->gameObject());
    axes(1, 0, 0);
    world.Step(0.02f);
    world.Step(0.02f);
    ASSERT_EQ(c->carControllers.size(), 2u);
    EXPECT_EQ(c->carControllers[0], nullptr);
    EXPECT_FLOAT_EQ(car->in.gas, 1);
}

}  // namespace
