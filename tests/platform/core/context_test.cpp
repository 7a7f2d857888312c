#include "platform/core/context.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/input/axes.h"
#include "platform/services/kv_store.h"
#include "platform/settings/settings.h"

using namespace cw;

namespace {

// Reads the engine's static facades from inside its world's frame, as game code does.
class FacadeReader : public Behaviour {
    CW_COMPONENT(FacadeReader, Behaviour)
public:
    float deltaTime = 0;
    float axis = 0;
    bool paused = false;
    int stored = 0;
    std::string setting;

    void Update() override {
        deltaTime = Time::deltaTime();
        axis = TouchInput::GetAxis("Horizontal");
        paused = AudioListener::pause();
        stored = KvStore::Current().GetInt("level", 0);
        setting = Settings::Current().Get("name");
        Log::Write("frame of " + setting);
    }
};
CW_REFLECT(FacadeReader, "ContextTest.FacadeReader") {}

struct Side {
    explicit Side(const std::string& name, int level, float axis, bool paused) {
        World::Scope in(world);
        Settings::Current().Set("name", name);
        KvStore::Current().SetInt("level", level);
        TouchInput::SetAxis("Horizontal", axis);
        AudioListener::setPause(paused);
        reader = world.CreateObject("Reader")->AddComponent<FacadeReader>();
    }
    World world;
    LogCapture log{world.context()};
    FacadeReader* reader;
};

TEST(Context, TwoWorldsSideBySideEachSeeOnlyTheirOwnSession) {
    Side a("a", 3, 1, true);
    Side b("b", 7, -1, false);
    for (int i = 0; i < 3; ++i) {  // interleaved, each at its own frame rate
        a.world.Step(1.0f / 60.0f);
        b.world.Step(1.0f / 25.0f);
    }
    EXPECT_FLOAT_EQ(a.reader->deltaTime, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(b.reader->deltaTime, 1.0f / 25.0f);
    EXPECT_EQ(a.reader->axis, 1);
    EXPECT_EQ(b.reader->axis, -1);
    EXPECT_TRUE(a.reader->paused);
    EXPECT_FALSE(b.reader->paused);
    EXPECT_EQ(a.reader->stored, 3);
    EXPECT_EQ(b.reader->stored, 7);
    EXPECT_EQ(a.log.count("frame of a"), 3);
    EXPECT_EQ(a.log.count("frame of b"), 0);
    EXPECT_EQ(b.log.count("frame of b"), 3);
}

TEST(Context, AWorldsSessionEndsWithItAndLeavesNothingForTheNext) {
    {
        World first;
        World::Scope in(first);
        AudioListener::setPause(true);
        Time::setTimeScale(0);
        Settings::Current().Set("name", "first");
    }
    World next;
    World::Scope in(next);
    EXPECT_FALSE(AudioListener::pause());
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(Settings::Current().Has("name"));
}

TEST(Context, ScopesNestAndRestoreTheCallersContext) {
    Context outer;
    Context inner;
    {
        Context::Scope inOuter(outer);
        Settings::Current().Set("who", "outer");
        {
            Context::Scope inInner(inner);
            Settings::Current().Set("who", "inner");
        }
        EXPECT_EQ(Settings::Current().Get("who"), "outer");
    }
    EXPECT_EQ(inner.Get<Settings>().Get("who"), "inner");
}

// A service that logs while it goes down, as the saved store does when its last flush fails.
struct LoudService {
    ~LoudService() { Log::Write("closing"); }
};

TEST(Context, ServicesGoNewestFirstAndMayStillLogOnTheirWayOut) {
    std::vector<std::string> lines;
    {
        Context session;
        session.log().AddSink([&](std::string_view line) { lines.emplace_back(line); });
        session.Get<LoudService>();
        Context other;  // current on this thread now, but not the one being torn down
    }
    EXPECT_EQ(lines, std::vector<std::string>{"closing"});
}

}  // namespace
