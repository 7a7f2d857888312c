#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "levels/rope_delivery_zones.h"
#include "loads/attach_on_collision_tarvo.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/pointer_event.h"
#include "platform/core/world.h"
#include "platform/input/axes.h"
#include "platform/input/axis_hold_button.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/scene_library.h"
#include "shell/game_manager.h"
#include "shell/preferences.h"
#include "support/audio_recorder.h"

// What the player hears in the shipped scenes: each game event starts its sound, and the mix
// settings reach every sound.
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class Sounds {
public:
    explicit Sounds(const std::string& scene, int level = 1) : heard(AudioRecorder::Install()) {
        world.SetSceneSource(&library);
        Preferences::Instance().SetLevel(level);
        world.LoadScene(scene);
        step(0.1f);
    }
    ~Sounds() { cw::AudioBackend::Install(nullptr); }
    void step(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) world.Step(kFrame);
    }
    void hold(const std::string& axis, float value) { cw::TouchInput::SetAxis(axis, value); }
    cw::GameObject* find(const std::string& path) {
        cw::GameObject* o = world.FindPath(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    float enginePitch() const {
        const auto* v = heard->voice("engine.wav");
        return v ? v->pitch : 0;
    }

    cw::SceneLibrary library{CW_DEFAULT_DATA_DIR};
    cw::World world;
    std::shared_ptr<AudioRecorder::Log> heard;
};

}  // namespace

TEST(SoundEvents, TheTrucksEngineRisesWithSpeedItsBeeperOnlyBacksAndItsHornIsHeld) {
    Sounds s("GamePlay", 2);
    ASSERT_TRUE(s.heard->playing("engine.wav"));
    EXPECT_TRUE(s.heard->playing("music_level.wav"));
    const float idle = s.enginePitch();

    s.hold("GasBrake", 1);
    s.step(3);
    const float moving = s.enginePitch();
    EXPECT_GT(moving, idle + 0.2f);
    EXPECT_FALSE(s.heard->playing("reverse_beep.wav"));

    s.hold("GasBrake", -1);  // brakes to a stop, then reverses
    s.step(6);
    EXPECT_TRUE(s.heard->playing("reverse_beep.wav"));
    s.hold("GasBrake", 0);
    s.hold("Handbrake", 1);
    s.step(4);
    EXPECT_FALSE(s.heard->playing("reverse_beep.wav"));
    EXPECT_NEAR(s.enginePitch(), idle, 0.05f);

    EXPECT_FALSE(s.heard->playing("horn.wav"));
    s.hold("Horn", 1);
    s.step(1.2f);
    EXPECT_TRUE(s.heard->playing("horn.wav"));
    s.hold("Horn", 0);
    s.step(0.1f);
    EXPECT_FALSE(s.heard->playing("horn.wav"));
}

TEST(SoundEvents, EachCraneButtonSoundsWhileHeldAndTheHookClicks) {
    Sounds s("GamePlay", 3);
    const std::pair<const char*, const char*> buttons[] = {
        {"btnRopeMinus", "crane_hoist.wav"},      {"btnRopePlus", "crane_hoist.wav"},
        {"btnSlewMinus", "crane_slew.wav"},       {"btnSlewPlus", "crane_slew.wav"},
        {"btnTrolleyMinus", "crane_trolley.wav"}, {"btnTrolleyPlus", "crane_trolley.wav"},
    };
    for (const auto& [name, clip] : buttons) {
        SCOPED_TRACE(name);
        auto* button =
            s.find(std::string("Canvas/CraneControls/") + name)->GetComponent<cw::AxisHoldButton>();
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(s.heard->playing(clip));
        const int before = s.heard->starts(clip);
        button->OnPointerDown(cw::PointerEvent{});
        // Held past several lengths of the clip, it keeps sounding: each run plays out and the
        // next starts on the frame after.
        int silentFrames = 0;
        for (int frame = 0; frame < 150; ++frame) {
            s.step(kFrame);
            silentFrames += !s.heard->playing(clip);
        }
        EXPECT_LE(silentFrames, 3);
        EXPECT_GE(s.heard->starts(clip) - before, 2);
        button->OnPointerUp(cw::PointerEvent{});
        s.step(1.2f);  // the clip plays out and does not start again
        EXPECT_FALSE(s.heard->playing(clip));
    }

    auto* hook = s.find("Levels/Level3/TowerCrane/Hook/HookTrigger")
                     ->GetComponent<AttachOnCollision_Tarvo>();
    auto* load = s.find("Levels/Level3/Loads/Load1")->GetComponent<cw::BoxCollider>();
    ASSERT_TRUE(hook && load);
    hook->OnTriggerEnter(*load);
    EXPECT_EQ(s.heard->starts("attach.wav"), 1);
    hook->Detach();
    EXPECT_EQ(s.heard->starts("release.wav"), 1);
    hook->Detach();  // nothing held: no click
    EXPECT_EQ(s.heard->starts("release.wav"), 1);

    auto* zone = s.find("Levels/Level3/DropArea1")->GetComponent<RopeDeliveryZone>();
    ASSERT_NE(zone, nullptr);
    zone->deliveries = 1;
    s.step(0.1f);
    EXPECT_EQ(s.heard->starts("delivered.wav"), 1);
    s.step(0.5f);
    EXPECT_EQ(s.heard->starts("delivered.wav"), 1);  // one chime per delivery
}

TEST(SoundEvents, StingsOnTheResultAndMusicInEveryScene) {
    struct Case {
        const char* what;
        void (GameManager::*outcome)();
        const char* sting;
    };
    const Case cases[] = {
        {"win", &GameManager::LevelComplete, "level_complete.wav"},
        {"loss", &GameManager::GameOver, "game_over.wav"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sounds s("GamePlay", 3);
        EXPECT_FALSE(s.heard->playing(c.sting));
        (GameManager::instance->*c.outcome)();
        s.step(0.7f);  // past the win's audio pause
        EXPECT_TRUE(s.heard->playing(c.sting));
        EXPECT_EQ(s.heard->starts(c.sting), 1);
    }
    Sounds menu("MainMenu");
    EXPECT_TRUE(menu.heard->playing("music_menu.wav"));
}

TEST(SoundEvents, TheMixReachesEverySoundAndSoundOffSilencesAll) {
    Sounds s("GamePlay", 2);
    const auto* music = s.heard->voice("music_level.wav");
    const auto* engine = s.heard->voice("engine.wav");
    ASSERT_TRUE(music && engine);
    const float musicGain = music->gain, engineGain = engine->gain;
    EXPECT_GT(musicGain, 0);
    EXPECT_GT(engineGain, 0);

    auto& mix = cw::AudioBackend::Current();
    mix.SetBusVolume(cw::AudioBus::Music, 0.5f);
    EXPECT_FLOAT_EQ(music->gain, musicGain * 0.5f);
    EXPECT_FLOAT_EQ(engine->gain, engineGain);
    mix.SetBusVolume(cw::AudioBus::Effects, 0);
    EXPECT_FLOAT_EQ(engine->gain, 0);
    mix.SetBusVolume(cw::AudioBus::Effects, 1);
    mix.SetMuted(true);
    s.hold("Horn", 1);
    s.step(0.5f);
    ASSERT_FALSE(s.heard->live.empty());
    for (const auto& [id, v] : s.heard->live) EXPECT_EQ(v.gain, 0) << v.file;
}
