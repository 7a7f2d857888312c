/*
 * Drives two crane controllers and a hook through world frames and checks the state they leave
 * behind. CraneRig builds a small crane in code, fills in the controller's fields and steps once
 * so that it starts; the tests on it then set input axes, step some frames and read public fields
 * or moved transforms. The slider crane tests build their own worlds, because their input is the
 * value of slider components. The hook test uses PhysicsScene, since it needs a real contact.
 * Timings rest on a fixed frame of 1/60 s.
 */
#include <gtest/gtest.h>

#include "../platform/physics/physics_fixture.h"
#include "machines/tower_crane/crane_control_tarvo.h"
#include "machines/tower_crane/crane_controll.h"
#include "machines/tower_crane/hook.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/input/axes.h"
#include "platform/physics/rigidbody.h"
#include "platform/rope/rope.h"
#include "platform/ui/slider.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A crane built in code: slewing part, trolley between stops 10 m apart, optional rope.
struct CraneRig {
    cw::World world;
    CraneControl_Tarvo* crane = nullptr;
    cw::Rope* rope = nullptr;

    explicit CraneRig(bool withRope = false) {
        cw::GameObject* root = world.CreateObject("Crane");
        cw::GameObject* slewing = world.CreateObject("Slewing", root->transform());
        cw::GameObject* in = world.CreateObject("In", slewing->transform());
        cw::GameObject* out = world.CreateObject("Out", slewing->transform());
        cw::GameObject* trolley = world.CreateObject("Trolley", slewing->transform());
        // With the root at the origin and no slew, the stops lie at world z 2 and 12. A trolley
        // fraction of 0 is z 2, the starting 0.5 is z 7 and 1 is z 12.
        slewing->transform()->setLocalPosition({0, 20, 0});
        in->transform()->setLocalPosition({0, 0, 2});
        out->transform()->setLocalPosition({0, 0, 12});
        crane = root->AddComponent<CraneControl_Tarvo>();
        crane->craneRotationObject = slewing->transform();
        crane->trollyObject = trolley->transform();
        crane->trollyInStop = in->transform();
        crane->trollyOutStop = out->transform();
        crane->ropecontroll = "Rope";
        crane->RopeExtensionSpeed = 2;
        crane->RopeShortenSpeed = 0.5f;
        crane->clipRope.path = "sounds/hoist.wav";
        crane->clipCrane.path = "sounds/slew.wav";
        crane->clipTrolly.path = "sounds/trolley.wav";
        if (withRope) {
            cw::GameObject* hook = world.CreateObject("Hook", root->transform());
            // Straight under the trolley's starting place at z 7 and 2 m below its height of 20.
            hook->transform()->setPosition({0, 18, 7});
            auto* body = hook->AddComponent<cw::Rigidbody>();
            body->mass = 40;
            rope = trolley->AddComponent<cw::Rope>();
            rope->endBody = body;
            rope->extensibleLength = 5;
            crane->Rope = rope;
        }
        // The fields must be filled in before this first frame, because the crane creates its
        // audio sources and begins its start-up from them. Tests therefore begin one frame in.
        step();  // starts
    }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(kFrame);
    }
    // The added 0.5 rounds to the nearest whole frame, so a quotient such as 8.9999 for 0.15 s
    // still gives 9 frames instead of 8.
    void stepSeconds(float s) { step(static_cast<int>(s / kFrame + 0.5f)); }
    // A value set once holds over the following frames, so a test that wants the command let go
    // has to set the axis to 0.
    void axis(const std::string& name, float v) { cw::TouchInput::SetAxis(name, v); }
};

}  // namespace

TEST(TowerCrane, SlewReachesTopSpeedAfter2point33SecondsThenDecaysPerFrame) {
    CraneRig rig;
    rig.axis("MCLR", 1);
    rig.stepSeconds(2.2f);
    // The two checks bracket the 2.33 s: still short of the limit after 2.2 s, exactly on it after
    // 2.4 s. The further 0.6 s shows that the speed stays there.
    EXPECT_GT(rig.crane->rotationVelocity, -7.0f);
    rig.stepSeconds(0.2f);
    EXPECT_FLOAT_EQ(rig.crane->rotationVelocity, -7.0f);
    rig.stepSeconds(0.6f);
    EXPECT_FLOAT_EQ(rig.crane->rotationVelocity, -7.0f);
    // Positive MCLR turns toward negative angles about local Y.
    EXPECT_GT(cw::SignedAngle(rig.crane->craneRotationObject->localEulerAngles().y), -20.0f);
    // An even ramp to 7 degrees per second over 2.33 s covers about 8.2 degrees and the remaining
    // 0.67 s about 4.7, so some 12.9 degrees after 3 s, inside the band of 10 to 20.
    EXPECT_LT(cw::SignedAngle(rig.crane->craneRotationObject->localEulerAngles().y), -10.0f);

    rig.axis("MCLR", 0);
    rig.step();
    // The damping is a factor for each frame, not for each second: -7 becomes -6.895 and then
    // about -6.792. A different frame rate would change how long the crane coasts.
    EXPECT_FLOAT_EQ(rig.crane->rotationVelocity, -7.0f * 0.985f);
    rig.step();
    EXPECT_FLOAT_EQ(rig.crane->rotationVelocity, -7.0f * 0.985f * 0.985f);
}

TEST(TowerCrane, PartialSlewInputOnlyDamps) {
    CraneRig rig;
    rig.crane->rotationVelocity = 4;
    rig.axis("MCLR", 0.5f);
    rig.step();
    // Half a stick adds no push in either direction; the speed only shrinks from 4 to 3.94, as it
    // does with the axis at 0.
    EXPECT_FLOAT_EQ(rig.crane->rotationVelocity, 4 * 0.985f);
}

TEST(TowerCrane, TrolleyRunsOutAndStopsDeadAtTheOutStop) {
    CraneRig rig;
    rig.axis("MCUD", -1);
    rig.stepSeconds(1.75f);
    EXPECT_LT(rig.crane->trollyPosition, 1.0f);
    // Just before the stop the trolley is still moving at more than 0.5, so the zero speed found
    // 0.15 s later comes from the stop and not from a gradual slowing.
    EXPECT_GT(rig.crane->trollyVelocity, 0.5f);
    EXPECT_LT(rig.crane->trollyVelocity, 0.7f);  // the limit is never reached on the way
    rig.stepSeconds(0.15f);
    EXPECT_FLOAT_EQ(rig.crane->trollyPosition, 1.0f);
    EXPECT_FLOAT_EQ(rig.crane->trollyVelocity, 0.0f);
    const cw::Vec3 p = rig.crane->trollyObject->position();
    // The fraction alone would not show that the object moved, so its place is compared with the
    // out stop at z 12 too.
    EXPECT_NEAR(p.z, 12.0f, 1e-4f);
}

TEST(TowerCrane, DisabledCraneIgnoresControls) {
    CraneRig rig;
    rig.crane->enable = false;
    rig.axis("MCLR", 1);
    rig.axis("MCUD", -1);
    rig.stepSeconds(1);
    EXPECT_FLOAT_EQ(rig.crane->rotationVelocity, 0.0f);
    // The stored fraction is checked rather than the trolley's position, because the start-up
    // moves the trolley object even while the crane is disabled.
    EXPECT_FLOAT_EQ(rig.crane->trollyPosition, 0.5f);
}

TEST(TowerCrane, HoistIsClampedBetweenZeroAndTheExtensibleLength) {
    CraneRig rig(true);
    rig.crane->m_fRopeExtension = 3;
    rig.axis("Rope", -1);
    rig.stepSeconds(1);
    // With the rig's speeds of 2 and 0.5 the wish falls by about 1.5 in a second, from 3 to 1.5.
    // Two more seconds would take it to -1.5, so the next check needs the lower clamp.
    EXPECT_NEAR(rig.crane->m_fRopeExtension, 1.5f, 0.05f);
    rig.stepSeconds(2);
    // Clamped in the physics step; frames without a step may have moved the wish since.
    EXPECT_NEAR(rig.crane->m_fRopeExtension, 0.0f, 3 * 1.5f * kFrame);
    // The rope holds the clamped value itself, so it gets a far tighter tolerance than the wish,
    // which may be up to three frames (0.075) off.
    EXPECT_NEAR(rig.rope->extension, 0.0f, 1e-4f);

    rig.axis("Rope", 1);
    rig.stepSeconds(4);
    // Four seconds at 2 per second would reach 8; the rope's extensibleLength of 5 stops it. Three
    // frames of drift allow 0.1 here.
    EXPECT_NEAR(rig.crane->m_fRopeExtension, 5.0f, 3 * 2 * kFrame);
    EXPECT_NEAR(rig.rope->extension, 5.0f, 1e-4f);
}

TEST(TowerCrane, WithoutRopeTheHoistIsUnbounded) {
    CraneRig rig;
    rig.axis("Rope", -1);
    rig.stepSeconds(1);
    // Both limits are applied through the rope, so with crane->Rope left null the wish runs on
    // below zero.
    EXPECT_LT(rig.crane->m_fRopeExtension, -1.0f);
}

TEST(SliderCrane, StopsExtendingPast55AndRetractsBelowHalf) {
    cw::World world;
    cw::GameObject* arm = world.CreateObject("Arm");
    cw::GameObject* rotate = world.CreateObject("Rotate");
    auto* sliders = world.CreateObject("Sliders");
    auto* extend = sliders->AddComponent<cw::Slider>();
    auto* turn = sliders->AddComponent<cw::Slider>();
    auto* crane = world.CreateObject("Crane")->AddComponent<CraneControll>();
    crane->extenderArm = arm->transform();
    crane->rotateArm = rotate->transform();
    crane->extendSlider = extend;
    crane->rotateSlider = turn;
    turn->value = 0.5f;
    // Slightly past the limit of 55, so that a push outward has to be refused while a pull inward
    // still works.
    arm->transform()->setLocalPosition({1, 2, 55.02f});
    extend->value = 0.8f;
    for (int i = 0; i < 10; ++i) world.Step(kFrame);
    EXPECT_FLOAT_EQ(arm->transform()->localPosition().z, 55.02f);
    // A slider at 0.5 is neutral, so the turning part has not moved after ten frames.
    EXPECT_FLOAT_EQ(rotate->transform()->localEulerAngles().y, 0.0f);
    extend->value = 0.2f;
    for (int i = 0; i < 10; ++i) world.Step(kFrame);
    EXPECT_LT(arm->transform()->localPosition().z, 55.0f);
    // Retracting changes only z; the arm keeps the x it was given.
    EXPECT_FLOAT_EQ(arm->transform()->localPosition().x, 1.0f);

    crane->Reset();
    // Reset puts both sliders back to the neutral middle; extend stood at 0.2 before.
    EXPECT_FLOAT_EQ(turn->value, 0.5f);
    EXPECT_FLOAT_EQ(extend->value, 0.5f);
}

TEST(SliderCrane, ArmBelowTheRangeCanBeExtendedAgain) {
    cw::World world;
    cw::GameObject* arm = world.CreateObject("Arm");
    auto* extend = world.CreateObject("S")->AddComponent<cw::Slider>();
    auto* crane = world.CreateObject("Crane")->AddComponent<CraneControll>();
    crane->extenderArm = arm->transform();
    crane->extendSlider = extend;
    // Mirror image of the upper limit: 2.95 lies below the lower end of 3, so retracting is
    // refused but extending must bring the arm back into the range. No turning part or slider is
    // set, so the crane has to run without them.
    arm->transform()->setLocalPosition({0, 0, 2.95f});
    extend->value = 0.2f;
    world.Step(kFrame);
    EXPECT_FLOAT_EQ(arm->transform()->localPosition().z, 2.95f);
    extend->value = 0.8f;
    for (int i = 0; i < 5; ++i) world.Step(kFrame);
    EXPECT_GT(arm->transform()->localPosition().z, 3.0f);
}

TEST(TowerCrane, EachCommandStartsItsOwnSoundWhichIsNeverStopped) {
    CraneRig rig;
    // The rig adds no audio source itself. The crane makes these three on its own object while
    // starting, one for each clip path.
    auto sources = rig.crane->gameObject()->GetComponents<cw::AudioSource>();
    ASSERT_EQ(sources.size(), 3u);
    // Finds a source by its clip, so the test doesn't depend on the order in which the crane adds
    // them.
    auto source = [&](const std::string& clip) -> cw::AudioSource* {
        for (auto* s : sources)
            if (s->clip.path == clip) return s;
        return nullptr;
    };
    cw::AudioSource* hoist = source("sounds/hoist.wav");
    cw::AudioSource* slew = source("sounds/slew.wav");
    cw::AudioSource* trolley = source("sounds/trolley.wav");
    ASSERT_TRUE(hoist && slew && trolley);
    EXPECT_FALSE(hoist->isPlaying() || slew->isPlaying() || trolley->isPlaying());

    rig.axis("MCLR", 1);
    rig.step();
    EXPECT_TRUE(slew->isPlaying());
    EXPECT_FALSE(trolley->isPlaying());
    rig.axis("MCLR", 0);
    rig.step(3);
    EXPECT_TRUE(slew->isPlaying());  // plays out after the command is let go

    rig.axis("MCUD", 1);
    // The hoist sound is started through the Vertical axis here, while the hoist tests move the
    // rope through the axis named Rope.
    rig.axis("Vertical", -1);
    rig.step();
    EXPECT_TRUE(trolley->isPlaying());
    EXPECT_TRUE(hoist->isPlaying());
    rig.axis("MCUD", 0);
    rig.axis("Vertical", 0);
}

TEST(TowerCrane, StartUpParksTheTrolleyAtTheInStopThenLogs) {
    CraneRig rig;
    cw::LogCapture log(rig.world.context());
    rig.crane->enable = false;  // no frame update moves the trolley back
    // With the rig's own first frame this makes 5 frames, and the next four make 9, so the parking
    // has to finish between about 0.08 s and 0.15 s.
    rig.step(4);
    EXPECT_FALSE(rig.crane->done);
    rig.step(4);
    EXPECT_TRUE(rig.crane->done);
    EXPECT_NEAR(
        glm::distance(rig.crane->trollyObject->position(), rig.crane->trollyInStop->position()),
        0.0f, 1e-4f);
    // The message belongs to a later stage of the start-up: absent when done is set, present
    // within the next 0.55 s.
    EXPECT_FALSE(log.contains("setting rope pos"));
    rig.stepSeconds(0.55f);
    EXPECT_TRUE(log.contains("setting rope pos"));
}

TEST(Hook, TakesPickAbleObjectsForGood) {
    PhysicsScene s;
    cw::LogCapture log;
    cw::GameObject* head = s.object("HookHead", {0, 0.5f, 0});
    s.box(head);
    s.body(head, 1, true);
    auto* hook = head->AddComponent<Hook>();
    // The crate starts 2 m above the head, centre to centre, and a second of falling is ample to
    // reach it.
    cw::GameObject* crate = s.object("Crate", {0, 2.5f, 0});
    crate->setTag("PickAble");
    s.box(crate);
    s.body(crate, 5);
    s.seconds(1.0f);
    EXPECT_TRUE(log.contains("Collision with : Crate"));
    EXPECT_TRUE(log.contains("Collisio with obj"));
    EXPECT_EQ(crate->transform()->parent(), head->transform());
    // Losing its body is what makes the crate follow the head as a plain child instead of being
    // moved by the physics.
    EXPECT_EQ(crate->GetComponent<cw::Rigidbody>(), nullptr);

    // Without a body it is parented all the same; another tag is only logged.
    cw::GameObject* plank = s.object("Plank", {2, 0.5f, 0});
    plank->setTag("PickAble");
    cw::GameObject* wall = s.object("Wall", {-2, 0.5f, 0});
    // Calls the handler directly with only the two fields filled in, which reaches the case of an
    // object without a body, with no contact needed.
    for (cw::GameObject* other : {plank, wall}) {
        cw::Collision c;
        c.gameObject = other;
        c.transform = other->transform();
        hook->OnCollisionEnter(c);
    }
    EXPECT_EQ(plank->transform()->parent(), head->transform());
    EXPECT_TRUE(log.contains("Collision with : Wall"));
    EXPECT_EQ(wall->transform()->parent(), nullptr);
}
