#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "machines/flyer/flyer_helm.h"
#include "machines/flyer/space_ship_controls.h"
#include "machines/train/train_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/input/axes.h"
#include "platform/particles/particle_system.h"
#include "platform/path/path_mover.h"
#include "platform/physics/rigidbody.h"

namespace {

constexpr double kFrame = 0.02;  // one physics step a frame

// A train on a straight 100 m track along +x.
class Train : public ::testing::Test {
protected:
    Train() {
        cw::Transform* start = world.CreateObject("Start")->transform();
        cw::Transform* end = world.CreateObject("End")->transform();
        end->setPosition({100, 0, 0});
        train = world.CreateObject("Train");
        mover = train->AddComponent<cw::PathMover>();
        mover->waypoints = {start, end};
        mover->loop = false;
        controller = train->AddComponent<TrainController>();
    }
    void hold(float axis, int frames) {
        cw::TouchInput::SetAxis("TrainAcc", axis);
        for (int i = 0; i < frames; ++i) world.Step(kFrame);
    }

    cw::World world;
    cw::GameObject* train = nullptr;
    cw::PathMover* mover = nullptr;
    TrainController* controller = nullptr;
};

TEST_F(Train, RunsAtFiveOnlyWhileTheControlIsFullyHeld) {
    struct Case {
        float axis;
        float speed;
    };
    for (const Case c : {Case{1, 5}, Case{0.99f, 0}, Case{-1, 0}, Case{1, 5}, Case{0, 0}}) {
        const float before = mover->travelled();
        hold(c.axis, 50);
        EXPECT_EQ(mover->speed, c.speed) << c.axis;
        EXPECT_EQ(controller->inpVal, static_cast<float>(static_cast<int>(c.axis))) << c.axis;
        // The speed set after a frame moves the train in the frames that follow.
        EXPECT_NEAR(mover->travelled() - before, c.speed, 0.11f) << c.axis;
    }
}

TEST_F(Train, WithoutAPathMoverNothingIsChanged) {
    cw::GameObject* bare = world.CreateObject("Bare");
    TrainController* alone = bare->AddComponent<TrainController>();
    hold(1, 5);
    EXPECT_EQ(alone->inpVal, 1);
    EXPECT_EQ(bare->transform()->position(), cw::Vec3(0.0f));
}

// A craft facing +x with no gravity, 10 m/s² at full thrust.
class Flyer : public ::testing::Test {
protected:
    Flyer() {
        craft = world.CreateObject("Craft");
        craft->transform()->setLocalEulerAngles({0, 90, 0});
        body = craft->AddComponent<cw::Rigidbody>();
        body->useGravity = false;
        sound = craft->AddComponent<cw::AudioSource>();
        sound->loop = true;
        sound->clip.path = "engine.wav";  // looped: its length does not matter here
        ship = craft->AddComponent<SpaceShipControls>();
        ship->gas = "Thrust";
        ship->rb = body;
        ship->speed = 10;
        for (cw::ParticleSystem** flame : {&ship->particle1, &ship->particle2}) {
            *flame = world.CreateObject("Flame")->AddComponent<cw::ParticleSystem>();
            (*flame)->emissionEnabled = false;
        }
    }
    void hold(float axis, int frames) {
        cw::TouchInput::SetAxis("Thrust", axis);
        for (int i = 0; i < frames; ++i) world.Step(kFrame);
    }
    bool flames() const {
        return ship->particle1->emissionEnabled && ship->particle2->emissionEnabled;
    }

    cw::World world;
    cw::GameObject* craft = nullptr;
    cw::Rigidbody* body = nullptr;
    cw::AudioSource* sound = nullptr;
    SpaceShipControls* ship = nullptr;
};

TEST_F(Flyer, ThrustPushesAlongTheCraftsForwardInProportionToTheAxisOnlyWhileHeld) {
    hold(0.5f, 1);  // the push of a frame is applied by the next physics step
    hold(0.5f, 50);
    const cw::Vec3 half = body->velocity();
    EXPECT_NEAR(half.x, 50 * kFrame * 10 * 0.5f, 0.05f);
    EXPECT_NEAR(glm::length(half - cw::Vec3(half.x, 0, 0)), 0, 1e-3) << "forward only";
    EXPECT_TRUE(flames());
    EXPECT_FLOAT_EQ(sound->volume, 1);
    EXPECT_TRUE(sound->isPlaying());

    hold(0, 2);
    const cw::Vec3 coasting = body->velocity();
    hold(0, 50);
    EXPECT_NEAR(glm::length(body->velocity() - coasting), 0, 1e-3) << "no thrust when released";
    EXPECT_FALSE(ship->particle1->emissionEnabled);
    EXPECT_FALSE(ship->particle2->emissionEnabled);

    hold(1, 51);
    EXPECT_NEAR(body->velocity().x - coasting.x, 50 * kFrame * 10, 0.05f);
}

TEST_F(Flyer, EngineSoundFadesOverASecondAfterReleaseAndRestartsAtFullVolume) {
    hold(1, 5);
    hold(0, 25);
    EXPECT_NEAR(sound->volume, 0.5f, 0.03f);
    EXPECT_TRUE(sound->isPlaying());
    hold(0, 30);
    EXPECT_FALSE(sound->isPlaying());
    hold(-1, 1);  // any thrust off 0, either way
    EXPECT_TRUE(sound->isPlaying());
    EXPECT_FLOAT_EQ(sound->volume, 1);
    EXPECT_TRUE(flames());
}

TEST_F(Flyer, HelmTurnsRightOnPlusAndClimbsOnlyAtFullAxis) {
    auto* helm = craft->AddComponent<FlyerHelm>();
    helm->rb = body;
    const float heading0 = craft->transform()->eulerAngles().y;
    cw::TouchInput::SetAxis("Steer", 1);
    hold(0, 50);
    // Right is clockwise seen from above: the heading falls, about turnRate a second.
    EXPECT_NEAR(cw::SignedAngle(craft->transform()->eulerAngles().y - heading0), -60, 3);
    cw::TouchInput::SetAxis("Steer", 0.5f);
    const float heading1 = craft->transform()->eulerAngles().y;
    hold(0, 10);
    EXPECT_NEAR(cw::SignedAngle(craft->transform()->eulerAngles().y - heading1), 0, 1.5f);

    cw::TouchInput::SetAxis("Steer", 0);
    cw::TouchInput::SetAxis("Vertical", 0.9f);
    hold(0, 20);
    EXPECT_NEAR(body->velocity().y, 0, 1e-3);
    cw::TouchInput::SetAxis("Vertical", 1);
    hold(0, 51);
    EXPECT_NEAR(body->velocity().y, 6, 0.3f);  // climb 6 m/s² for a second
}

}  // namespace
