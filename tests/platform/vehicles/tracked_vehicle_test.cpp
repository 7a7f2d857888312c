#include <gtest/gtest.h>

#include "../physics/physics_fixture.h"
#include "platform/vehicles/tracked_vehicle.h"
#include "platform/vehicles/vehicle_camera.h"
#include "platform/vehicles/wheeled_vehicle.h"

using namespace cw;

TEST(TrackedVehicle, DrivesAndTurnsDifferentially) {
    PhysicsScene s;
    s.floor(200);
    GameObject* dozer = s.object("Dozer", {0, 0.6f, 0});
    s.box(dozer, Vec3(2.5f, 1.2f, 4));
    s.body(dozer, 8000);
    auto* tracks = dozer->AddComponent<TrackedVehicle>();
    s.seconds(0.5f);
    tracks->gasInput = 1;
    s.seconds(3);
    EXPECT_NEAR(tracks->speed(), tracks->maxSpeed, 0.2f);
    tracks->gasInput = 0;
    s.seconds(2);
    EXPECT_NEAR(tracks->speed(), 0.0f, 0.1f);
    tracks->steerInput = 1;
    s.seconds(1);
    // 30°/s on the spot, clockwise seen from above: to the driver's right.
    EXPECT_NEAR(SignedAngle(dozer->transform()->eulerAngles().y), -30.0f, 4.0f);
    EXPECT_NEAR(tracks->speed(), 0.0f, 0.3f);
    tracks->steerInput = 0;
    tracks->brakeInput = 1;
    s.seconds(2);
    EXPECT_NEAR(tracks->speed(), -tracks->maxReverseSpeed, 0.2f);
    tracks->canControl = false;
    s.seconds(2);
    EXPECT_NEAR(tracks->speed(), 0.0f, 0.2f);
}

TEST(TrackedVehicle, RunsAlongTheDriveAxisOfAHullModelledFacingAnotherWay) {
    struct Case {
        const char* name;
        Vec3 driveAxis;
        float yaw;     // the hull's heading on the site
        Vec3 heading;  // where gas takes it in the world
    };
    const Case cases[] = {
        {"facing +X", {1, 0, 0}, 0, {1, 0, 0}},
        {"facing -Z", {0, 0, -1}, 0, {0, 0, -1}},
        {"facing +X, turned a quarter", {1, 0, 0}, 90, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsScene s;
        s.floor(200);
        GameObject* hull = s.object("Excavator", {0, 0.6f, 0});
        hull->transform()->setLocalEulerAngles(Vec3(0, c.yaw, 0));
        s.box(hull, Vec3(4, 1.2f, 2.5f));
        s.body(hull, 20000);
        auto* tracks = hull->AddComponent<TrackedVehicle>();
        tracks->driveAxis = c.driveAxis;
        s.seconds(0.5f);
        tracks->gasInput = 1;
        s.seconds(3);
        EXPECT_NEAR(tracks->speed(), tracks->maxSpeed, 0.2f);
        Vec3 moved = hull->transform()->position();
        moved.y = 0;
        // Along the heading only: the tracks do not slip sideways.
        EXPECT_GT(glm::dot(moved, c.heading), 5.0f);
        EXPECT_NEAR(glm::length(moved - c.heading * glm::dot(moved, c.heading)), 0.0f, 0.1f);
    }
}

TEST(VehicleCamera, ChasesTheVehicleItIsGiven) {
    PhysicsScene s;
    GameObject* a = s.object("A", {0, 0, 0});
    auto* carA = a->AddComponent<WheeledVehicle>();
    GameObject* b = s.object("B", {30, 0, 0});
    b->transform()->setLocalEulerAngles(Vec3(0, 90, 0));
    auto* carB = b->AddComponent<WheeledVehicle>();
    auto* cam = s.object("Cam", {0, 0, 0})->AddComponent<VehicleCamera>();
    cam->SetTarget(carA);
    s.seconds(0.1f);
    EXPECT_NEAR(glm::distance(cam->transform()->position(), Vec3(0, cam->height, -cam->distance)),
                0.0f, 1e-3f);
    cam->SetTarget(carB);
    s.seconds(0.1f);
    // Behind B, which faces +X.
    EXPECT_NEAR(
        glm::distance(cam->transform()->position(), Vec3(30 - cam->distance, cam->height, 0)), 0.0f,
        1e-2f);
    EXPECT_GT(cam->transform()->forward().x, 0.8f);
}
