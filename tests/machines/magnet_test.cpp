#include <gtest/gtest.h>

#include "../platform/physics/physics_fixture.h"
#include "machines/tower_crane/magnet.h"

using namespace cw;

// A weightless body 5 m from the magnet head is drawn in; one beyond the range is left alone.
TEST(Magnet, PullsBodiesInsideItsRangeOnly) {
    struct Case {
        float start;  // x of the body; the head is at the origin
        bool pulled;
    };
    for (const Case c : {Case{5, true}, Case{12, false}}) {
        PhysicsScene s;
        GameObject* head = s.object("Head", {0, 0, 0});
        GameObject* plate = s.object("Plate", {c.start, 0, 0});
        s.box(plate, Vec3(0.5f));
        s.body(plate, 1)->useGravity = false;
        auto* magnet = plate->AddComponent<Magnet>();
        magnet->magnet = head->transform();
        s.seconds(1);
        EXPECT_EQ(magnet->rb, plate->GetComponent<Rigidbody>());
        EXPECT_EQ(magnet->trans, plate->transform());
        const float x = plate->transform()->position().x;
        if (c.pulled) {
            EXPECT_LT(x, c.start - 0.2f) << c.start;
        } else {
            EXPECT_FLOAT_EQ(x, c.start) << c.start;
        }
    }
}
