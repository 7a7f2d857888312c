/*
 * Moves named vehicles in and out of a trigger zone and checks that their first child is hidden
 * inside and shown again outside. The zone compares the object's name, not its tag, and entries
 * and exits come from real physics steps.
 */
#include <gtest/gtest.h>

#include "../platform/physics/physics_fixture.h"
#include "loads/loading_objects.h"

using namespace cw;

namespace {

// A content zone for "Truck" objects; trucks are moved in and out as kinematic bodies.
struct ContentZone {
    PhysicsScene s;
    LoadingObjects* zone = nullptr;

    ContentZone() {
        GameObject* z = s.object("Zone", {0, 0, 0});
        s.box(z, Vec3(4), true);
        zone = z->AddComponent<LoadingObjects>();
        zone->objectName = "Truck";
    }
    GameObject* vehicle(const std::string& name, float x) {
        GameObject* v = s.object(name, {x, 0, 0});
        s.box(v);
        s.body(v, 10, true);
        // Added as the vehicle's first child, which is the one the zone switches and
        // contentShown() reads.
        s.object("Content", {x, 1, 0}, v->transform());
        s.seconds(0.05f);
        return v;
    }
    void moveTo(GameObject* v, float x) {
        v->GetComponent<Rigidbody>()->MovePosition(Vec3(x, 0, 0));
        s.seconds(0.1f);
    }
    static bool contentShown(GameObject* v) {
        // Needs a vehicle with at least one child; the childless truck below is not passed in
        // here.
        return v->transform()->GetChild(0)->gameObject()->activeSelf();
    }
};

}  // namespace

TEST(LoadingObjects, HidesTheFirstChildWhileTheNamedObjectIsInside) {
    ContentZone z;
    GameObject* truck = z.vehicle("Truck", 20);
    z.moveTo(truck, 0);
    EXPECT_FALSE(ContentZone::contentShown(truck));
    z.moveTo(truck, 20);
    EXPECT_TRUE(ContentZone::contentShown(truck));
    // A second visit must hide the content again, so the zone may not work just once.
    z.moveTo(truck, 0);
    EXPECT_FALSE(ContentZone::contentShown(truck));
}

TEST(LoadingObjects, OtherNamesAndChildlessObjectsChangeNothing) {
    ContentZone z;
    GameObject* van = z.vehicle("Van", 20);
    z.moveTo(van, 0);
    EXPECT_TRUE(ContentZone::contentShown(van));
    // The name matches this time, so the zone does react to the object and has to cope with
    // finding no child.
    GameObject* bare = z.s.object("Truck", {-20, 0, 0});
    z.s.box(bare);
    z.s.body(bare, 10, true);
    z.s.seconds(0.05f);
    bare->GetComponent<Rigidbody>()->MovePosition(Vec3(0, 0, 0));
    z.s.seconds(0.1f);  // no child to hide: nothing happens
    EXPECT_EQ(bare->transform()->childCount(), 0);
}
