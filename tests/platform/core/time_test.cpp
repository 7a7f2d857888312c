#include <gtest/gtest.h>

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

}  // namespace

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
