#include <gtest/gtest.h>

#include "levels/finish_triggers.h"
#include "levels/pick_roof_prking.h"
#include "levels/zone_fixture.h"

using namespace cw;

namespace {

enum class Kind {
    Completion,
    TrainPointStop,
    LoaderFinishPoint,
    LoaderFinishPoint4,
    DropRoofParking
};

struct Trigger {
    Kind kind;
    const char* name;
    const char* tag;  // of the vehicle that finishes
    float wait;       // seconds to the win
    bool snaps;       // parks and freezes the vehicle
};

Behaviour* add(ZoneScene& z, Kind kind, Vec3 at, float yaw) {
    GameObject* o = z.s.object("Finish", at);
    o->transform()->setLocalEulerAngles({0, yaw, 0});
    z.s.box(o, Vec3(4), true);
    switch (kind) {
        case Kind::Completion: return o->AddComponent<Completion>();
        case Kind::TrainPointStop: return o->AddComponent<TrainPointStop>();
        case Kind::LoaderFinishPoint: return o->AddComponent<LoaderFinishPoint>();
        case Kind::LoaderFinishPoint4: return o->AddComponent<LoaderFinishPoint4>();
        case Kind::DropRoofParking: return o->AddComponent<DropRoofParking>();
    }
    return nullptr;
}

class FinishTrigger : public testing::TestWithParam<Trigger> {};

}  // namespace

TEST_P(FinishTrigger, RightVehicleWinsAfterTheWaitOthersNever) {
    const Trigger t = GetParam();
    ZoneScene z;
    Behaviour* point = add(z, t.kind, {5, 0.5f, 7}, 90);
    z.seconds(0.05f);

    GameObject* stranger =
        z.load("Other", t.tag == std::string("Player") ? "Loader" : "Player", {5, 0.5f, 7});
    ZoneScene::enter(*point, *stranger);
    z.seconds(t.wait + 0.5f);
    EXPECT_FALSE(z.won());

    GameObject* vehicle = z.load("Vehicle", t.tag, {4, 0.6f, 6});
    vehicle->transform()->setLocalEulerAngles({0, 20, 0});
    ZoneScene::enter(*point, *vehicle);
    if (t.snaps) {
        EXPECT_NEAR(glm::distance(vehicle->transform()->position(), Vec3(5, 0.5f, 7)), 0.0f, 1e-4f);
        EXPECT_NEAR(SignedAngle(vehicle->transform()->eulerAngles().y), 90.0f, 0.01f);
        EXPECT_EQ(vehicle->GetComponent<Rigidbody>()->constraints, RigidbodyConstraints::FreezeAll);
    }
    if (t.wait > 0) {
        z.seconds(t.wait - 0.1f);
        EXPECT_FALSE(z.won());
        z.seconds(0.2f);
    }
    EXPECT_TRUE(z.won());
    if (t.snaps) {
        // Frozen: gravity and a shove move it neither way nor turn it.
        vehicle->GetComponent<Rigidbody>()->AddForce({5000, 0, 0}, ForceMode::Impulse);
        z.seconds(0.5f);
        EXPECT_NEAR(glm::distance(vehicle->transform()->position(), Vec3(5, 0.5f, 7)), 0.0f, 0.01f);
        EXPECT_NEAR(SignedAngle(vehicle->transform()->eulerAngles().y), 90.0f, 0.1f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Points, FinishTrigger,
    testing::Values(Trigger{Kind::Completion, "Completion", "Player", 2, false},
                    Trigger{Kind::TrainPointStop, "TrainPointStop", "Player", 2, false},
                    Trigger{Kind::LoaderFinishPoint, "LoaderFinishPoint", "Loader", 2, true},
                    Trigger{Kind::LoaderFinishPoint4, "LoaderFinishPoint4", "Loader", 2, true},
                    Trigger{Kind::DropRoofParking, "DropRoofParking", "Loader", 0, false}),
    [](const testing::TestParamInfo<Trigger>& info) { return std::string(info.param.name); });

TEST(PickRoofPrking, AnyEntrySwapsTheRoofOntoTheTruck) {
    ZoneScene z;
    GameObject* point = z.s.object("PickRoof", {0, 0, 0});
    auto* pick = point->AddComponent<PickRoofPrking>();
    pick->TruckRoof = z.s.object("TruckRoof", {0, 2, 0});
    pick->TruckRoof->SetActive(false);
    pick->placeRoof = z.s.object("PlaceRoof", {3, 0, 0});
    z.seconds(0.05f);
    ZoneScene::enter(*pick, *z.load("Anything", "Untagged", {0, 0, 0}));
    EXPECT_TRUE(pick->TruckRoof->activeSelf());
    EXPECT_FALSE(pick->placeRoof->activeSelf());
}
