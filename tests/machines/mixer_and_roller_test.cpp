#include <gtest/gtest.h>

#include "../platform/physics/physics_fixture.h"
#include "machines/machine_input.h"
#include "machines/mixer/cement_particle_collision.h"
#include "machines/mixer/mixture.h"
#include "machines/roller/road_roller.h"
#include "platform/core/game_object.h"
#include "platform/input/axes.h"
#include "platform/particles/particle_system.h"
#include "platform/ui/button.h"

using machine_input::JointAxis;
using machine_input::SignedJointAngle;

namespace {

constexpr double kStep = 0.02;  // one physics step a frame

// A mixer built in code: tilt limits -9.8 (pouring) .. 0, off the 0.4-degree grid so that float
// drift cannot grant or refuse the last step, a drum, a chute arm at rest and its
// three buttons, the unload one hidden.
class Mixer : public ::testing::Test {
protected:
    Mixer() {
        cw::GameObject* root = world.CreateObject("Mixer");
        tilt = world.CreateObject("Tilt", root->transform())->transform();
        drum = world.CreateObject("Drum", tilt)->transform();
        chute = world.CreateObject("Chute", root->transform())->transform();
        chute->setLocalPosition(Mixture::kRestPosition);
        chute->setLocalEulerAngles(Mixture::kRestEuler);
        stream = world.CreateObject("Stream", chute)->AddComponent<cw::ParticleSystem>();
        stream->maxParticles = 500;
        mixer = root->AddComponent<Mixture>();
        mixer->body = tilt;
        mixer->body2 = drum;
        mixer->body3 = chute;
        mixer->particle = stream;
        mixer->minBody = -9.8f;
        mixer->maxBody = 0;
        for (auto [name, field] :
             {std::pair{"On", &Mixture::onbtn}, std::pair{"Off", &Mixture::offbtn},
              std::pair{"Unload", &Mixture::unloadbtn}})
            mixer->*field = world.CreateObject(name)->AddComponent<cw::Button>();
        mixer->offbtn->gameObject()->SetActive(false);
        mixer->unloadbtn->gameObject()->SetActive(false);
        step(1);
    }
    void step(int steps) {
        for (int i = 0; i < steps; ++i) world.Step(kStep);
    }
    void pour(float axis, int steps) {
        cw::TouchInput::SetAxis("Mixture", axis);
        step(steps);
    }
    float tiltAngle() const { return SignedJointAngle(*tilt, JointAxis::Z); }
    float drumAngle() const { return SignedJointAngle(*drum, JointAxis::X); }
    bool shown(cw::Button* b) const { return b->gameObject()->activeSelf(); }

    cw::World world;
    cw::Transform *tilt, *drum, *chute;
    cw::ParticleSystem* stream = nullptr;
    Mixture* mixer = nullptr;
};

TEST_F(Mixer, StartsWithNoStream) {
    EXPECT_EQ(stream->maxParticles, 0);
    EXPECT_EQ(mixer->vec, cw::Vec3(0, 0, 0.4f));
}

TEST_F(Mixer, OnSwingsTheChuteForASecondBeforeTheDrumSpins) {
    mixer->On();
    EXPECT_TRUE(shown(mixer->offbtn));
    EXPECT_FALSE(shown(mixer->onbtn));
    step(45);  // 0.9 s: still swinging
    EXPECT_FALSE(mixer->on);
    EXPECT_FALSE(shown(mixer->unloadbtn));
    EXPECT_NEAR(drumAngle(), 0, 1e-4);
    step(6);
    ASSERT_TRUE(mixer->on);
    EXPECT_TRUE(shown(mixer->unloadbtn));
    EXPECT_NEAR(glm::distance(chute->localPosition(), Mixture::kWorkingPosition), 0, 1e-4);
    EXPECT_NEAR(SignedJointAngle(*chute, JointAxis::Z), 7, 1e-3);
    step(25);  // half a second at 10 degrees a second
    EXPECT_NEAR(drumAngle(), 5, 0.25f);

    mixer->off();
    EXPECT_FALSE(mixer->on);
    EXPECT_TRUE(shown(mixer->onbtn));
    EXPECT_FALSE(shown(mixer->offbtn));
    EXPECT_FALSE(shown(mixer->unloadbtn));
    const float stopped = drumAngle();
    step(55);
    EXPECT_NEAR(drumAngle(), stopped, 1e-4);
    EXPECT_NEAR(glm::distance(chute->localPosition(), Mixture::kRestPosition), 0, 1e-4);
}

TEST_F(Mixer, OffDuringTheSwingOutLeavesTheDrumStill) {
    mixer->On();
    step(20);
    mixer->off();
    step(60);
    EXPECT_FALSE(mixer->on) << "the swing-out's completion must not switch the drum on";
    EXPECT_NEAR(glm::distance(chute->localPosition(), Mixture::kRestPosition), 0, 1e-4);
}

TEST_F(Mixer, StreamGrowsWithTheTiltAndShrinksAsItReturns) {
    // 0.4 degrees a step toward -9.8: 25 steps, the stream one particle a step.
    pour(1, 10);
    EXPECT_NEAR(tiltAngle(), -4, 1e-3);
    EXPECT_EQ(stream->maxParticles, 10);
    pour(1, 30);
    EXPECT_LE(tiltAngle(), -10 + 1e-3);
    EXPECT_EQ(stream->maxParticles, 25) << "a refused tilt step leaves the stream alone";
    pour(-1, 10);  // held the other way: nothing
    EXPECT_EQ(stream->maxParticles, 25);
    EXPECT_LE(tiltAngle(), -10 + 1e-3);
    pour(0, 5);  // released: back, and the stream with it
    EXPECT_EQ(stream->maxParticles, 20);
    pour(0, 40);
    EXPECT_GE(tiltAngle(), -1e-3);
    EXPECT_EQ(stream->maxParticles, 0);
}

TEST_F(Mixer, StreamStopsAt101OnALongPour) {
    mixer->minBody = -80;
    pour(1, 150);
    EXPECT_EQ(stream->maxParticles, Mixture::kMaxStream);
    EXPECT_NEAR(tiltAngle(), -60, 1e-2);
}

TEST_F(Mixer, UnloadButtonPoursUntilPressedAgainOrSwitchedOff) {
    struct Case {
        const char* stop;
        int tiltAfter;  // tilt steps back after the stop
    };
    for (const Case c : {Case{"unload", 5}, Case{"off", 5}}) {
        SCOPED_TRACE(c.stop);
        pour(0, 40);
        mixer->Unload();
        EXPECT_EQ(mixer->StateBody, 1);
        pour(0, 5);
        EXPECT_EQ(stream->maxParticles, 5) << "pours with the axis released";
        EXPECT_NEAR(tiltAngle(), -2, 1e-3);
        std::string(c.stop) == "off" ? mixer->off() : mixer->Unload();
        EXPECT_EQ(mixer->StateBody, 0);
        pour(0, c.tiltAfter);
        EXPECT_EQ(stream->maxParticles, 0);
        EXPECT_NEAR(tiltAngle(), 0, 1e-3);
    }
    // From any other state the toggle gives 0.
    mixer->StateBody = -1;
    mixer->Unload();
    EXPECT_EQ(mixer->StateBody, 0);
    EXPECT_FALSE(mixer->unloading);
}

// Streams poured straight down onto a patch with its cement hidden, a bare patch and an untagged
// slab with a child; a second patch with cement stands where nothing pours.
TEST(CementStream, ShowsTheCementOfPatchesItLandsOnOnly) {
    PhysicsScene s;
    s.floor();
    auto slab = [&](const char* name, cw::Vec3 at, const char* tag, bool withChild) {
        cw::GameObject* p = s.object(name, at);
        p->setTag(tag);
        s.box(p, {2, 0.1f, 2});
        if (withChild) s.object("Cement", at, p->transform())->SetActive(false);
        return p;
    };
    auto cementShown = [](cw::GameObject* p) {
        return p->transform()->GetChild(0)->gameObject()->activeSelf();
    };
    cw::GameObject* under = slab("Under", {0, 0.05f, 0}, "BajriPatches", true);
    cw::GameObject* bare = slab("Bare", {0, 0.05f, 6}, "BajriPatches", false);
    cw::GameObject* plain = slab("Plain", {0, 0.05f, 12}, "Untagged", true);
    cw::GameObject* aside = slab("Aside", {6, 0.05f, 0}, "BajriPatches", true);
    for (cw::Vec3 at : {cw::Vec3(0, 2, 0), cw::Vec3(0, 2, 6), cw::Vec3(0, 2, 12)}) {
        cw::GameObject* o = s.object("Stream", at);
        o->transform()->setLocalEulerAngles({90, 0, 0});  // +Z down
        auto* ps = o->AddComponent<cw::ParticleSystem>();
        ps->collisionEnabled = true;
        ps->emissionRate = 50;
        ps->startSpeed = 1;
        ps->coneAngle = 5;
        o->AddComponent<CementParticleCollision>();
    }
    s.seconds(1.5f);
    EXPECT_TRUE(cementShown(under));
    EXPECT_EQ(bare->transform()->childCount(), 0) << "a bare patch has nothing to show";
    EXPECT_FALSE(cementShown(plain)) << "only gravel patches take the cement";
    EXPECT_FALSE(cementShown(aside)) << "nothing landed there";
}

// The drum assembly trailing its guide, the guide taking its heading from the wheel.
struct Roller {
    cw::World world;
    cw::Transform *wheel, *drum, *guide;
    Roller() {
        cw::GameObject* root = world.CreateObject("Roller");
        wheel = world.CreateObject("Wheel", root->transform())->transform();
        drum = world.CreateObject("Drum", root->transform())->transform();
        guide = world.CreateObject("Guide", root->transform())->transform();
        auto* rr = root->AddComponent<RoadRoller>();
        rr->wheel = wheel;
        rr->roller = drum;
        rr->other = guide;
    }
    float heading(cw::Transform* t) const { return cw::SignedAngle(t->eulerAngles().y); }
    void steps(int n) {
        for (int i = 0; i < n; ++i) world.Step(kStep);
    }
};

TEST(RoadRollerDrum, TrailsTheGuideByTheStepFractionAndTheGuideTakesTheWheelsHeading) {
    Roller r;
    r.wheel->setEulerAngles({0, 40, 0});
    r.steps(1);
    // The guide takes the wheel's y with its own old w (1): 2 atan(sin 20) = 37.76 degrees, and
    // closes on the wheel's 40 as its w follows; the drum moved 2% toward the guide's old pose.
    EXPECT_NEAR(r.heading(r.guide), 37.76f, 0.05f);
    EXPECT_NEAR(r.heading(r.drum), 0, 1e-3);
    r.steps(50);
    EXPECT_NEAR(r.heading(r.guide), 40, 0.05f);
    EXPECT_GT(r.heading(r.drum), 40 * 0.5f);  // about 1 - 0.98^50 = 64% of the way
    EXPECT_LT(r.heading(r.drum), 40 * 0.75f);
    r.steps(500);
    EXPECT_NEAR(r.heading(r.drum), 40, 0.1f);
    EXPECT_NEAR(glm::length(r.guide->rotation()), 1, 1e-5);
}

TEST(RoadRollerDrum, StaysPutWhileTheGuideAgreesWithIt) {
    Roller r;
    for (cw::Transform* t : {r.wheel, r.drum, r.guide}) t->setEulerAngles({0, 25, 0});
    r.steps(100);
    EXPECT_NEAR(r.heading(r.drum), 25, 1e-3);
    EXPECT_NEAR(r.heading(r.guide), 25, 1e-3);
}

}  // namespace
