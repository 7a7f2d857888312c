#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/world.h"

using namespace cw;

namespace {

class Waiter : public Behaviour {
    CW_COMPONENT(Waiter, Behaviour)
public:
    bool scaledDone = false;
    bool realDone = false;
    int fixedSteps = 0;
    int ticks = 0;
    std::vector<std::string> order;

    void FixedUpdate() override { ++fixedSteps; }
    Routine Scaled(double s) {
        co_await wait(s);
        scaledDone = true;
    }
    Routine Real(double s) {
        co_await wait_realtime(s);
        realDone = true;
    }
    Routine Child() {
        order.push_back("child start");
        co_await next_frame();
        order.push_back("child end");
    }
    Routine Parent() {
        order.push_back("parent start");
        co_await Child();
        order.push_back("parent end");
    }
    void Tick() { ++ticks; }
    Routine DestroySelfThenWait() {
        gameObject()->world().Destroy(gameObject());
        co_await next_frame();
        order.push_back("resumed after its object went");
    }
};
CW_REFLECT(Waiter, "Waiter") { r.op("Tick", &Waiter::Tick); }

struct TimeAndRoutines : ::testing::Test {
    World w;
    Waiter* waiter = w.CreateObject("w")->AddComponent<Waiter>();
    void runSeconds(double s, float dt = 1.0f / 60.0f) {
        const int frames = static_cast<int>(s / dt + 0.5);
        for (int i = 0; i < frames; ++i) w.Step(dt);
    }
};

// Counts down `left` periods, chained one after the other, and notes the frame it ends in.
class Chain : public Behaviour {
    CW_COMPONENT(Chain, Behaviour)
public:
    int left = 0;
    double period = 1;
    unsigned long long endFrame = 0;

    Routine Waits(bool realtime) {
        while (left > 0) {
            if (realtime) {
                co_await wait_realtime(period);
            } else {
                co_await wait(period);
            }
            --left;
        }
        endFrame = gameObject()->world().clock().frameCount;
    }
    // Each call schedules the next, as a countdown does.
    void Again() {
        if (--left > 0) {
            Invoke("Again", period);
        } else {
            endFrame = gameObject()->world().clock().frameCount;
        }
    }
    void Tick() {
        if (--left > 0) return;
        endFrame = gameObject()->world().clock().frameCount;
        CancelInvoke("Tick");
    }
};
CW_REFLECT(Chain, "Chain") { r.op("Again", &Chain::Again).op("Tick", &Chain::Tick); }

enum class ChainKind { ScaledWaits, RealtimeWaits, InvokeChain, InvokeRepeating };
struct ChainCase {
    const char* name;
    ChainKind kind;
    int fps;
    double period;
};

void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name; }

class ChainedWaits : public ::testing::TestWithParam<ChainCase> {};

}  // namespace

// 200 s of back-to-back periods ends on the frame that reaches 200 s, whatever the frame rate:
// a frame's worth of rounding per period would add up to seconds.
TEST_P(ChainedWaits, EndExactlyAfterTheirTotalTime) {
    const ChainCase& c = GetParam();
    World w;
    auto* chain = w.CreateObject("chain")->AddComponent<Chain>();
    chain->period = c.period;
    chain->left = static_cast<int>(std::lround(200 / c.period));
    switch (c.kind) {
        case ChainKind::ScaledWaits: chain->StartCoroutine(chain->Waits(false)); break;
        case ChainKind::RealtimeWaits: chain->StartCoroutine(chain->Waits(true)); break;
        case ChainKind::InvokeChain: chain->Invoke("Again", c.period); break;
        case ChainKind::InvokeRepeating: chain->InvokeRepeating("Tick", c.period, c.period); break;
    }
    const unsigned long long expected = 200ull * static_cast<unsigned long long>(c.fps);
    while (chain->endFrame == 0 && w.clock().frameCount < expected + 1000) w.Step(1.0 / c.fps);
    EXPECT_EQ(chain->endFrame, expected);
}

INSTANTIATE_TEST_SUITE_P(
    FrameRates, ChainedWaits,
    testing::Values(ChainCase{"ScaledWaitsAt25", ChainKind::ScaledWaits, 25, 1},
                    ChainCase{"ScaledWaitsAt50", ChainKind::ScaledWaits, 50, 1},
                    ChainCase{"ScaledWaitsAt60", ChainKind::ScaledWaits, 60, 1},
                    ChainCase{"RealtimeWaitsAt50", ChainKind::RealtimeWaits, 50, 1},
                    ChainCase{"InvokeChainAt25", ChainKind::InvokeChain, 25, 1},
                    ChainCase{"InvokeChainAt50", ChainKind::InvokeChain, 50, 1},
                    ChainCase{"InvokeRepeatingAt50", ChainKind::InvokeRepeating, 50, 1},
                    ChainCase{"TenthsRepeatingAt50", ChainKind::InvokeRepeating, 50, 0.1},
                    ChainCase{"TenthsChainAt30", ChainKind::InvokeChain, 30, 0.1}),
    [](const testing::TestParamInfo<ChainCase>& info) { return std::string(info.param.name); });

TEST_F(TimeAndRoutines, ScaledWaitStandsStillAtTimeScaleZeroWhileRealWaitFinishes) {
    waiter->StartCoroutine(waiter->Scaled(3));
    waiter->StartCoroutine(waiter->Real(1));
    Time::setTimeScale(0);
    runSeconds(5);
    EXPECT_TRUE(waiter->realDone);
    EXPECT_FALSE(waiter->scaledDone);
    EXPECT_EQ(waiter->fixedSteps, 0);
    Time::setTimeScale(1);
    runSeconds(2.9);
    EXPECT_FALSE(waiter->scaledDone);
    runSeconds(0.2);
    EXPECT_TRUE(waiter->scaledDone);
}

TEST_F(TimeAndRoutines, FixedStepsFollowScaledTime) {
    runSeconds(1);
    EXPECT_EQ(waiter->fixedSteps, 50);
    Time::setTimeScale(0.5f);
    runSeconds(1);
    EXPECT_EQ(waiter->fixedSteps, 75);
}

TEST_F(TimeAndRoutines, DeltaTimeReadsTheFixedIntervalInsideFixedSteps) {
    struct Reader : Behaviour {
        float seen = -1;
        void FixedUpdate() override { seen = Time::deltaTime(); }
    };
    auto* r = static_cast<Reader*>(w.CreateObject("r")->AddComponent(std::make_unique<Reader>()));
    w.Step(0.05f);
    EXPECT_FLOAT_EQ(r->seen, 0.02f);
    EXPECT_NEAR(Time::deltaTime(), 0.05f, 1e-6);
}

TEST_F(TimeAndRoutines, InvokeRepeatingEverySecondAndCancelByName) {
    waiter->InvokeRepeating("Tick", 1, 1);
    runSeconds(0.99);
    EXPECT_EQ(waiter->ticks, 0);
    runSeconds(3.02);
    EXPECT_EQ(waiter->ticks, 4);  // at 1, 2, 3 and 4 s
    waiter->CancelInvoke("Tick");
    runSeconds(3);
    EXPECT_EQ(waiter->ticks, 4);
}

TEST_F(TimeAndRoutines, InvokeOfAnUnknownOperationIsLoggedNotIgnored) {
    LogCapture log;
    waiter->Invoke("Nope", 1);
    EXPECT_TRUE(log.contains("Trying to Invoke method: Waiter.Nope couldn't be called."));
    EXPECT_FALSE(waiter->IsInvoking("Nope"));
}

TEST_F(TimeAndRoutines, AwaitedChildRoutineRunsToItsEndBeforeTheParentGoesOn) {
    waiter->StartCoroutine(waiter->Parent());
    EXPECT_EQ(waiter->order, (std::vector<std::string>{"parent start", "child start"}));
    w.Step(0.016f);
    EXPECT_EQ(waiter->order.back(), "parent end");
}

TEST_F(TimeAndRoutines, RoutinesStopWhenTheirObjectIsDeactivated) {
    waiter->StartCoroutine(waiter->Scaled(0.5));
    waiter->gameObject()->SetActive(false);
    waiter->gameObject()->SetActive(true);
    runSeconds(1);
    EXPECT_FALSE(waiter->scaledDone);
}

TEST_F(TimeAndRoutines, ARoutineThatDestroysItsObjectOnItsFirstRunFinishesThatRunFirst) {
    // Started outside a frame, the routine's first run would otherwise free the very routine
    // that is running.
    waiter->StartCoroutine(waiter->DestroySelfThenWait());
    EXPECT_EQ(w.FindPath("w"), nullptr);
    runSeconds(0.1);
}
