/*
 * Checks how CarControls turns three named touch axes into gas, brake, steering and handbrake
 * values and hands them to the vehicles in its lists. Each test makes vehicles and a bridge, sets
 * axes, steps the world and reads what was written. The later tests cover when the lists change:
 * the start of a tracked vehicle or of a wheeled one not driven by AI makes an enabled bridge scan
 * again, while a destroyed vehicle keeps its place until then.
 */
#include "machines/car_controls.h"

#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/input/axes.h"
#include "platform/vehicles/tracked_vehicle.h"
#include "platform/vehicles/wheeled_vehicle.h"

namespace {

// Vehicles without a chassis body: they take inputs but do not move, which is all the bridge
// needs. Inputs start at a marker so untouched ones show.
constexpr float kUntouched = -9;

// The defaults give a car the bridge should drive; either flag changed from its default gives one
// it must leave alone.
cw::WheeledVehicle* car(cw::World& world, const char* name, bool ai = false, bool control = true) {
    auto* v = world.CreateObject(name)->AddComponent<cw::WheeledVehicle>();
    v->aiDriven = ai;
    v->canControl = control;
    // The marker lies outside the -1..1 that the tests put on the axes, so a write by the bridge
    // can't be mistaken for it.
    v->gasInput = v->brakeInput = v->steerInput = v->handbrakeInput = v->boostInput = kUntouched;
    return v;
}

cw::TrackedVehicle* tank(cw::World& world, const char* name) {
    auto* t = world.CreateObject(name)->AddComponent<cw::TrackedVehicle>();
    t->gasInput = t->brakeInput = t->steerInput = kUntouched;
    return t;
}

class CarControlsTest : public ::testing::Test {
protected:
    CarControls* bridge() {
        auto* c = world.CreateObject("CarControls")->AddComponent<CarControls>();
        // These names must match the ones axes() sets, or the bridge would read axes that the
        // tests never move.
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
    auto* truck = car(world, "Truck");
    auto* c = bridge();
    // Gas takes the axis as it is, even below zero, and brake takes the negative part with its
    // sign turned: -0.25 gives gas -0.25 and brake 0.25, while 0.5 gives brake 0.
    const std::pair<float, std::pair<float, float>> cases[] = {
        {-1.0f, {-1.0f, 1.0f}}, {0.5f, {0.5f, 0.0f}}, {-0.25f, {-0.25f, 0.25f}}};
    for (const auto& [axis, expected] : cases) {
        axes(axis, 0, 0);
        world.Step(0.02f);
        EXPECT_FLOAT_EQ(c->gasInput, expected.first) << axis;
        EXPECT_FLOAT_EQ(c->brakeInput, expected.second) << axis;
        EXPECT_FLOAT_EQ(truck->gasInput, expected.first) << axis;
        EXPECT_FLOAT_EQ(truck->brakeInput, expected.second) << axis;
    }
}

TEST_F(CarControlsTest, DrivableCarGetsAllFiveInputsWithTheExtraSteeringTerms) {
    auto* truck = car(world, "Truck");
    auto* c = bridge();
    c->gyroInput = 0.1f;
    c->steeringWheelInput = 0.2f;
    axes(1, -0.5f, 1);
    world.Step(0.02f);
    // The three steering terms add up: -0.5 + 0.1 + 0.2 = -0.2.
    EXPECT_FLOAT_EQ(truck->steerInput, -0.2f);
    EXPECT_FLOAT_EQ(truck->handbrakeInput, 1);
    EXPECT_FLOAT_EQ(truck->boostInput, 1);  // NOSInput, unchanged
}

// Each vehicle fails just one of the two conditions, so this shows that either one is enough to
// keep the bridge away.
TEST_F(CarControlsTest, AiAndUncontrollableVehiclesKeepTheirInputs) {
    auto* ai = car(world, "Traffic", true);
    auto* parked = car(world, "Parked", false, false);
    bridge();
    axes(1, 1, 1);
    world.Step(0.02f);
    EXPECT_FLOAT_EQ(ai->gasInput, kUntouched);
    EXPECT_FLOAT_EQ(parked->gasInput, kUntouched);
}

TEST_F(CarControlsTest, TrackedVehicleGetsGasBrakeSteerOnly) {
    auto* dozer = tank(world, "Dozer");
    bridge();
    axes(-1, 0.5f, 1);
    world.Step(0.02f);
    EXPECT_FLOAT_EQ(dozer->gasInput, -1);
    EXPECT_FLOAT_EQ(dozer->brakeInput, 1);
    EXPECT_FLOAT_EQ(dozer->steerInput, 0.5f);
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
    // Vehicles announce themselves when they start.
    car(world, "Traffic", true);
    world.Step(0.02f);
    EXPECT_EQ(c->carControllers.size(), 0u);
    // The truck's start brings the count from 0 to 2, not 1, because a scan lists AI cars as well.
    // They are passed over only when inputs are handed out.
    car(world, "Truck");
    world.Step(0.02f);
    EXPECT_EQ(c->carControllers.size(), 2u);
    // Disabled, it stops listening.
    c->setEnabled(false);
    car(world, "Truck2");
    world.Step(0.02f);
    // The old list is kept when the bridge is disabled; it just no longer grows.
    EXPECT_EQ(c->carControllers.size(), 2u);
}

TEST_F(CarControlsTest, VehiclesInInactiveGroupsJoinOnlyThroughARescan) {
    cw::GameObject* group = world.CreateObject("Level2");
    auto* truck =
        world.CreateObject("Truck", group->transform())->AddComponent<cw::WheeledVehicle>();
    auto* traffic =
        world.CreateObject("Traffic", group->transform())->AddComponent<cw::WheeledVehicle>();
    traffic->aiDriven = true;
    // The group is hidden before any step, so neither vehicle has started, and the bridge's first
    // look passes over inactive objects.
    group->SetActive(false);
    auto* c = bridge();
    EXPECT_TRUE(c->carControllers.empty());
    // The player's truck announces itself when its group wakes, which rescans; the AI car's
    // announcement alone would not.
    group->SetActive(true);
    axes(1, 0, 0);
    // By the end of this one step the truck has started, the lists are rebuilt and the inputs are
    // written.
    world.Step(0.02f);
    EXPECT_EQ(c->carControllers.size(), 2u);
    EXPECT_FLOAT_EQ(truck->gasInput, 1);
}

// A dozer's level shown after the bridge first looked: the dozer's start rescans, so it is
// driven like a truck would be.
TEST_F(CarControlsTest, TrackedVehicleInALevelShownLaterIsDriven) {
    cw::GameObject* group = world.CreateObject("Level14");
    cw::TrackedVehicle* dozer = tank(world, "Dozer");
    // tank() takes no parent, so the dozer is moved into the group afterwards, before the group is
    // hidden.
    dozer->transform()->SetParent(group->transform());
    group->SetActive(false);
    auto* c = bridge();
    world.Step(0.02f);
    EXPECT_TRUE(c->TankControllers.empty());
    group->SetActive(true);
    axes(1, -1, 0);
    world.Step(0.02f);
    ASSERT_EQ(c->TankControllers.size(), 1u);
    EXPECT_FLOAT_EQ(dozer->gasInput, 1);
    EXPECT_FLOAT_EQ(dozer->steerInput, -1);
    // Disabled, it stops listening.
    c->setEnabled(false);
    tank(world, "Dozer2");
    world.Step(0.02f);
    EXPECT_EQ(c->TankControllers.size(), 1u);
}

TEST_F(CarControlsTest, DestroyedVehicleIsSkippedUntilTheNextScan) {
    auto* gone = car(world, "Wreck");
    auto* truck = car(world, "Truck");
    auto* c = bridge();
    world.Step(0.02f);  // both vehicles start and announce themselves
    world.Destroy(gone->gameObject());
    axes(1, 0, 0);
    world.Step(0.02f);
    // No vehicle starts after the destroy, so nothing triggers a scan and the list still has two
    // entries. This must be an ASSERT, since the next line indexes the list.
    ASSERT_EQ(c->carControllers.size(), 2u);
    // The wreck was made first and holds slot 0, so the bridge has to pass over a null entry to
    // reach the truck behind it.
    EXPECT_EQ(c->carControllers[0], nullptr);
    EXPECT_FLOAT_EQ(truck->gasInput, 1);
}

}  // namespace
