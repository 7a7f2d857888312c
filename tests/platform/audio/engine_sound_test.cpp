#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/audio/engine_sound.h"
#include "platform/core/game_object.h"
#include "platform/physics/rigidbody.h"
#include "support/scene_fixture.h"
#include "support/wav_file.h"

using namespace cw;

namespace {
struct Machine {
    SceneFixture f;
    EngineSound* engine = nullptr;
    Rigidbody* body = nullptr;

    // A body turned a quarter round, so "forwards" is not simply +Z of the world.
    explicit Machine(bool beeper = true, const std::string& forwardAxis = "[0, 0, 1]") {
        WriteSilentWav(f.data.file("engine.wav"), 1.0f);
        WriteSilentWav(f.data.file("beep.wav"), 1.0f);
        f.addScene("S", std::string(R"({"objects": [{"name": "Truck", "rotation": [0, 90, 0],
            "components": [{"type": "Rigidbody", "useGravity": false},
            {"type": "EngineSound", "clip": "engine.wav", "idlePitch": 0.8, "topPitch": 1.8,
             "topSpeed": 10, "forwardAxis": )" +
                                    forwardAxis + (beeper ? R"(, "reverseClip": "beep.wav")" : "") +
                                    "}]}]}"));
        f.load("S");
        engine = f.find("Truck")->GetComponent<EngineSound>();
        body = f.find("Truck")->GetComponent<Rigidbody>();
    }
    void drive(float forwards, Vec3 along = {0, 0, 1}) {
        body->setVelocity(f.find("Truck")->transform()->rotation() * along * forwards);
        f.step(3);
    }
};
}  // namespace

TEST(EngineSound, PitchFollowsSpeedAndTheBeeperSoundsOnlyBackwards) {
    Machine m;
    struct Case {
        float speed;  // m/s along the machine's own forward
        float pitch;
        bool beeper;
    };
    const Case cases[] = {
        {0, 0.8f, false},  {2.5f, 1.05f, false},  {5, 1.3f, false}, {10, 1.8f, false},
        {25, 1.8f, false}, {-0.2f, 0.82f, false}, {-5, 1.3f, true}, {0, 0.8f, false},
    };
    for (const Case& c : cases) {
        m.drive(c.speed);
        ASSERT_TRUE(m.engine->note()) << c.speed;
        EXPECT_TRUE(m.engine->note()->isPlaying()) << c.speed;
        EXPECT_NEAR(m.engine->note()->pitch, c.pitch, 0.01f) << c.speed;
        EXPECT_EQ(m.engine->beeper()->isPlaying(), c.beeper) << c.speed;
    }
    m.drive(-5);
    m.engine->setEnabled(false);
    m.f.step();
    EXPECT_FALSE(m.engine->note()->isPlaying());
    EXPECT_FALSE(m.engine->beeper()->isPlaying());
}

TEST(EngineSound, AMachineWithoutABeeperOnlyHums) {
    Machine m(false);
    m.drive(-5);
    EXPECT_EQ(m.engine->beeper(), nullptr);
    EXPECT_TRUE(m.engine->note()->isPlaying());
}

TEST(EngineSound, AMachineModelledFacingXReversesAlongX) {
    Machine m(true, "[1, 0, 0]");
    m.drive(-5, {1, 0, 0});
    EXPECT_TRUE(m.engine->beeper()->isPlaying());
    EXPECT_NEAR(m.engine->note()->pitch, 1.3f, 0.01f);
    // Across its own forward it does not run at all.
    m.drive(-5, {0, 0, 1});
    EXPECT_FALSE(m.engine->beeper()->isPlaying());
    EXPECT_NEAR(m.engine->note()->pitch, 0.8f, 0.01f);
}
