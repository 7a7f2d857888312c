/*
 * Checks that player settings are stored, read back, limited to their ranges and applied to the
 * audio buses. PlayerSettings::Current works on the context in scope and keeps its values in that
 * context's KvStore, so a restart is played out by ending one GameRun and beginning another on the
 * same path. The settings share the file with the progress entries but are looked up separately
 * from them. The tests also cover stored text that cannot be used and the stepping of values up
 * and down.
 */
#include "platform/settings/player_settings.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/audio_backend.h"
#include "platform/core/context.h"
#include "platform/core/log.h"
#include "platform/services/kv_store.h"
#include "support/temp_dir.h"

namespace cw {
namespace {

// One run of the game: its own context with the store at `path`.
struct GameRun {
    // The context has to be in scope before Open, which acts on the current context. Members are
    // built in the order they are declared, so context exists before scope takes it.
    explicit GameRun(const std::string& path) : scope(context) { KvStore::Open(path); }
    Context context;
    Context::Scope scope;
};

TEST(PlayerSettings, FirstRunHasTheDefaultsAndChoicesSurviveARestartInTheirOwnTable) {
    TempDir dir;
    const std::string path = dir.file("save.db");
    {
        GameRun run(path);
        PlayerSettings& s = PlayerSettings::Current();
        EXPECT_EQ(s.Get(Setting::MasterVolume), 100);
        EXPECT_EQ(s.Get(Setting::MusicVolume), 100);
        EXPECT_EQ(s.Get(Setting::ControlSize), 100);
        EXPECT_FALSE(s.On(Setting::LeftHanded));
        EXPECT_TRUE(s.On(Setting::Shadows));
        EXPECT_EQ(s.Get(Setting::ShadowResolution), 2048);
        EXPECT_EQ(s.Get(Setting::ResolutionScale), 100);
        EXPECT_FALSE(s.On(Setting::Fullscreen));
        s.Set(Setting::MasterVolume, 40);
        // The percentage becomes a factor, 40 / 100 = 0.4, and reaches the bus without any further
        // call.
        EXPECT_FLOAT_EQ(AudioBackend::Current().BusVolume(AudioBus::Master), 0.4f) << "at once";
        s.Set(Setting::MusicVolume, 60);
        s.Set(Setting::LeftHanded, 1);
        s.Set(Setting::ShadowResolution, 1024);
        KvStore::Current().SetInt("level", 3);
        KvStore::Current().Flush();
    }
    // Written through at once: a restart reads them back, and the progress entries are apart.
    GameRun again(path);
    const PlayerSettings& s = PlayerSettings::Current();
    EXPECT_EQ(s.Get(Setting::MasterVolume), 40);
    EXPECT_FLOAT_EQ(AudioBackend::Current().BusVolume(AudioBus::Master), 0.4f);
    EXPECT_FLOAT_EQ(AudioBackend::Current().BusVolume(AudioBus::Music), 0.6f);
    EXPECT_TRUE(s.On(Setting::LeftHanded));
    EXPECT_EQ(s.Get(Setting::ShadowResolution), 1024);
    EXPECT_EQ(KvStore::Current().GetInt("level", 1), 3);
    // Checked in both directions: a setting is not visible as a progress entry, and a progress
    // entry is not visible as a setting.
    EXPECT_FALSE(KvStore::Current().HasKey("master_volume"));
    EXPECT_FALSE(KvStore::Current().GetSetting("level"));
}

TEST(PlayerSettings, DamagedValuesAreIgnoredWithOneLineAndOutOfRangeOnesClamped) {
    struct Case {
        const char* key;
        const char* stored;
        int expected;
        bool logged;
    };
    // Text that is not entirely a number in int range gives the default and a log line. A readable
    // number outside the range is moved to the nearest bound without one, as 500 becomes 150 and
    // -5 becomes 0. For the shadow resolution, 3000 is 952 away from 2048 but 1096 from 4096, so
    // it becomes 2048.
    const Case cases[] = {
        {"master_volume", "loud", 100, true},
        {"music_volume", "", 100, true},
        {"control_size", "12abc", 100, true},
        {"control_opacity", " 50", 100, true},
        {"effects_volume", "99999999999", 100, true},  // past a 32-bit int
        {"steering_sensitivity", "500", 150, false},
        {"master_volume", "-5", 0, false},
        {"control_size", "10", 75, false},
        {"left_handed", "7", 1, false},
        {"shadow_resolution", "3000", 2048, false},  // the nearest power of two
        {"shadow_resolution", "100000", 4096, false},
        {"resolution_scale", "60", 60, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = '" + c.stored + "'");
        TempDir dir;
        const std::string path = dir.file("save.db");
        {
            GameRun run(path);
            // Stores the raw text directly, since Set takes a number and could not produce these
            // values.
            KvStore::Current().SetSetting(c.key, c.stored);
            KvStore::Current().Flush();
        }
        GameRun again(path);
        // The capture has to exist before the first call to Current in this run, because that is
        // when the stored values are read and complaints are written.
        LogCapture log;
        const auto setting = PlayerSettings::Find(c.key);
        ASSERT_TRUE(setting);
        EXPECT_EQ(PlayerSettings::Current().Get(*setting), c.expected);
        PlayerSettings::Current();  // read once per session, so no second line
        if (c.logged) {
            ASSERT_EQ(log.lines().size(), 1u);
            EXPECT_EQ(log.lines()[0], std::string("Setting ") + c.key +
                                          " has an unreadable value '" + c.stored + "'; using " +
                                          std::to_string(c.expected));
        } else {
            EXPECT_TRUE(log.lines().empty());
        }
    }
}

TEST(PlayerSettings, StepsMoveByTheirStepStayInRangeAndToggleSwitches) {
    Context context;
    Context::Scope scope(context);
    PlayerSettings& s = PlayerSettings::Current();
    const auto before = s.version();
    s.Step(Setting::MasterVolume, +1);  // already at the top
    EXPECT_EQ(s.Get(Setting::MasterVolume), 100);
    EXPECT_EQ(s.version(), before) << "no change, nothing to apply";
    s.Step(Setting::MasterVolume, -1);
    EXPECT_EQ(s.Get(Setting::MasterVolume), 90);
    EXPECT_GT(s.version(), before);
    s.Step(Setting::ShadowResolution, +1);
    // The first step up reaches 4096, the upper bound, and this one changes nothing.
    s.Step(Setting::ShadowResolution, +1);
    EXPECT_EQ(s.Get(Setting::ShadowResolution), 4096);
    // Halving from 4096 gives 2048, 1024 and 512; the last two steps stay at that lower bound.
    for (int i = 0; i < 5; ++i) s.Step(Setting::ShadowResolution, -1);
    EXPECT_EQ(s.Get(Setting::ShadowResolution), 512);
    // A switch flips whichever way it is stepped, so -1 turns it on here and +1 turns it off
    // again.
    s.Step(Setting::Fullscreen, -1);
    EXPECT_TRUE(s.On(Setting::Fullscreen));
    s.Step(Setting::Fullscreen, +1);
    EXPECT_FALSE(s.On(Setting::Fullscreen));
    // Settings are stored as text. No file was opened in this test, so the value sits in the
    // context's in-memory store.
    EXPECT_EQ(KvStore::Current().GetSetting("master_volume"), "90");
}

}  // namespace
}  // namespace cw
