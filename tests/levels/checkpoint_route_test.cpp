#include <gtest/gtest.h>

#include <cmath>

#include "levels/checkpoint.h"
#include "levels/checkpoint_controller.h"
#include "levels/look_at_target_controller.h"
#include "levels/zone_fixture.h"

using namespace cw;

namespace {

// A route of three gates along +Z, an arrow at the start, and a vehicle body with two
// colliders side by side (as a truck's cab and bed would be) that the physics carries through.
struct Route {
    ZoneScene z;
    std::vector<Checkpoint*> gates;
    LookAtTargetController* arrow = nullptr;
    CheckpointController* route = nullptr;
    GameObject* vehicle = nullptr;

    explicit Route(bool withArrow = true) {
        for (int i = 0; i < 3; ++i) {
            GameObject* g = z.s.object("Gate" + std::to_string(i), {3.0f * i, 1, 15.0f * (i + 1)});
            z.s.box(g, Vec3(5, 2, 5), true);
            gates.push_back(g->AddComponent<Checkpoint>());
        }
        if (withArrow) {
            arrow = z.s.object("Arrow", {0, 3, 0})->AddComponent<LookAtTargetController>();
            arrow->smooth = false;
        }
        GameObject* r = z.s.object("Route", {0, 0, 0});
        route = r->AddComponent<CheckpointController>();
        route->CheckpointsList = gates;
        route->Arrow = arrow;

        vehicle = z.s.object("Truck", {0, 1, -20});
        vehicle->setTag("Player");
        for (float x : {-0.7f, 0.7f}) {
            GameObject* part = z.s.object(x < 0 ? "Cab" : "Bed", {x, 1, -20}, vehicle->transform());
            z.s.box(part, Vec3(1.2f, 1, 2));
        }
        Rigidbody* body = z.s.body(vehicle, 1000);
        body->useGravity = false;
        z.seconds(0.05f);
    }

    std::vector<bool> shown() const {
        std::vector<bool> out;
        for (Checkpoint* g : gates) out.push_back(g->gameObject()->activeSelf());
        return out;
    }
    // Puts the vehicle in the middle of a gate; both its colliders overlap it in the same step.
    void driveInto(int gate) {
        vehicle->GetComponent<Rigidbody>()->MovePosition(gates[gate]->transform()->position());
        z.seconds(0.1f);
    }
    // Degrees between where the arrow looks and the direction of `gate`.
    float arrowError(int gate) const {
        const Vec3 to = gates[gate]->transform()->position() - arrow->transform()->position();
        const Vec3 f = arrow->transform()->forward();
        return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(to), f), -1.0f, 1.0f)));
    }
};

TEST(CheckpointRoute, ShowsOnlyTheNextGateAndEndsWithNothingShown) {
    Route r;
    EXPECT_EQ(r.shown(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(r.arrow->Target, r.gates[0]->transform());
    EXPECT_LT(r.arrowError(0), 0.1f);

    // A hidden gate takes no entries: driving through the third first changes nothing.
    r.driveInto(2);
    EXPECT_EQ(r.route->CheckpointId, 0);

    r.driveInto(0);
    EXPECT_EQ(r.shown(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(r.route->CurrentCheckpoint, r.gates[1]);
    EXPECT_LT(r.arrowError(1), 0.1f);

    r.driveInto(1);
    EXPECT_EQ(r.shown(), (std::vector<bool>{false, false, true}));
    EXPECT_LT(r.arrowError(2), 0.1f);

    r.driveInto(2);
    EXPECT_EQ(r.shown(), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(r.arrow->gameObject()->activeSelf());
    EXPECT_EQ(r.route->CheckpointId, 3);
    EXPECT_EQ(r.gates[2]->CheckpointActivated.count(), 0);
    // The route ends nothing: the level goes on.
    r.z.seconds(3);
    EXPECT_FALSE(GameManager::instance->isOver);
    EXPECT_FALSE(GameManager::instance->isCompleted);
}

TEST(CheckpointRoute, TwoCollidersOfOneVehicleInOneStepAdvanceByOneGate) {
    Route r;
    r.driveInto(0);
    EXPECT_EQ(r.route->CheckpointId, 1);
    EXPECT_EQ(r.gates[0]->CheckpointActivated.count(), 0);
    // However the second collider's entry arrives, the gate it hits no longer leads anywhere.
    ZoneScene::enter(*r.gates[0], *r.vehicle->transform()->Find("Bed")->gameObject());
    EXPECT_EQ(r.route->CheckpointId, 1);
    EXPECT_EQ(r.shown(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(r.gates[1]->CheckpointActivated.count(), 1);
}

TEST(CheckpointRoute, RunsWithoutAnArrowAndWithAnEmptyList) {
    Route r(false);
    r.driveInto(0);
    r.driveInto(1);
    r.driveInto(2);
    EXPECT_EQ(r.shown(), (std::vector<bool>{false, false, false}));

    ZoneScene empty;
    auto* none = empty.s.object("Route", {0, 0, 0})->AddComponent<CheckpointController>();
    empty.seconds(0.05f);
    EXPECT_EQ(none->CurrentCheckpoint, nullptr);
}

TEST(CheckpointRoute, AGateOutlivingItsRouteCallsNothing) {
    Route r;
    r.z.s.world.Destroy(r.route->gameObject());
    r.z.seconds(0.05f);
    EXPECT_EQ(r.gates[0]->CheckpointActivated.count(), 0);
    r.driveInto(0);  // would call into the freed route
    EXPECT_TRUE(r.z.log.contains("Activate"));
}

// The arrow turning toward a target 90 degrees to its side, one 60 Hz frame at a time.
TEST(LookAtTarget, SnapsWhenNotSmoothElseClosesTheDampedShareEachFrame) {
    struct Case {
        bool smooth;
        float damping;
        std::vector<float> remaining;  // degrees left after frames 1, 2, 3, 10
    };
    const float k = 1 - 6.0f / 60.0f;
    const Case cases[] = {
        {false, 6, {0, 0, 0, 0}},
        {true, 6, {90 * k, 90 * k * k, 90 * k * k * k, 90 * std::pow(k, 10.0f)}},
        {true, 0, {90, 90, 90, 90}},
        {true, 600, {0, 0, 0, 0}},  // a share above one is the whole turn
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "smooth " << c.smooth << " damping " << c.damping);
        World w;
        GameObject* target = w.CreateObject("Target");
        target->transform()->setPosition({10, 0, 0});
        auto* arrow = w.CreateObject("Arrow")->AddComponent<LookAtTargetController>();
        arrow->smooth = c.smooth;
        arrow->damping = c.damping;
        arrow->Target = target->transform();
        const Quat want = LookRotation({1, 0, 0});
        const int at[] = {1, 2, 3, 10};
        int frame = 0;
        for (int i = 0; i < 4; ++i) {
            while (frame < at[i]) {
                w.Step(1.0f / 60.0f);
                ++frame;
            }
            EXPECT_NEAR(AngleBetween(arrow->transform()->rotation(), want), c.remaining[i], 0.05f)
                << "after frame " << at[i];
        }
    }
}

TEST(LookAtTarget, FollowsAMovingTargetAndKeepsItsFacingWithNone) {
    World w;
    GameObject* target = w.CreateObject("Target");
    auto* arrow = w.CreateObject("Arrow")->AddComponent<LookAtTargetController>();
    arrow->smooth = false;
    arrow->Target = target->transform();
    for (float a = 0; a < 360; a += 45) {
        const Vec3 p(std::sin(glm::radians(a)) * 5, 1, std::cos(glm::radians(a)) * 5);
        target->transform()->setPosition(p);
        w.Step(1.0f / 60.0f);
        EXPECT_NEAR(glm::dot(arrow->transform()->forward(), glm::normalize(p)), 1.0f, 1e-4f) << a;
    }
    const Quat last = arrow->transform()->rotation();
    target->transform()->setPosition({0, 0, 0});  // on the arrow itself: no direction
    w.Step(1.0f / 60.0f);
    arrow->Target = nullptr;
    w.Step(1.0f / 60.0f);
    EXPECT_NEAR(AngleBetween(arrow->transform()->rotation(), last), 0.0f, 1e-3f);
}

}  // namespace
