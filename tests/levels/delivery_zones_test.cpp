#include <gtest/gtest.h>

#include "levels/rope_delivery_zones.h"
#include "levels/slot_delivery_zones.h"
#include "levels/zone_fixture.h"
#include "loads/attach_on_collision_tarvo.h"
#include "loads/connectable.h"
#include "platform/core/time.h"
#include "platform/physics/character_joint.h"

using namespace cw;

namespace {

// A hook (a bare trigger holder; loads are handed to it as entries) and a three-zone chain.
struct ChainScene : ZoneScene {
    AttachOnCollision_Tarvo* hook = nullptr;
    DropArea1* first = nullptr;
    DropArea2* second = nullptr;
    DropPoint3* last = nullptr;
    GameObject* loads = nullptr;

    ChainScene() {
        GameObject* h = s.object("HookTrigger", {0, 10, 0});
        s.box(h, Vec3(1), true);
        hook = h->AddComponent<AttachOnCollision_Tarvo>();
        hook->tagToAttach = "Load";
        hook->newtag = "Picked";
        loads = s.object("Loads", {0, 0, 0});
        first = zone<DropArea1>("DropArea1", {10, 0, 0});
        second = zone<DropArea2>("DropArea2", {0, 0, 10});
        last = zone<DropPoint3>("DropPoint3", {-10, 0, 0});
        for (RopeDeliveryZone* z :
             {static_cast<RopeDeliveryZone*>(first), static_cast<RopeDeliveryZone*>(second),
              static_cast<RopeDeliveryZone*>(last)})
            z->rope = hook;
        first->DropPoint2 = second->gameObject();
        first->Droppoint3 = last->gameObject();
        second->Droppoint3 = last->gameObject();
        seconds(0.05f);
    }
    // Takes a fresh load on the hook and carries it into `zone`.
    GameObject* deliver(RopeDeliveryZone& zone, const std::string& name) {
        GameObject* l = load(name, "Load", {0, 8, 0});
        l->transform()->SetParent(loads->transform(), true);
        seconds(0.05f);
        enter(*hook, *l);
        seconds(0.05f);
        enter(zone, *l);
        return l;
    }
    bool shown(RopeDeliveryZone* z) { return z->gameObject()->activeSelf(); }
    bool lit(RopeDeliveryZone* z) { return z->GetComponent<MeshRenderer>()->enabled(); }
};

}  // namespace

TEST(RopeDeliveryZones, ChainRevealsItsZonesInOrderAndTheLastWinsAtOnce) {
    ChainScene c;
    // The renderer each zone hides when it is done is its glowing marker.
    EXPECT_EQ(c.first->rend, c.first->GetComponent<MarkerRenderer>());
    EXPECT_TRUE(c.shown(c.first));
    EXPECT_FALSE(c.shown(c.second));
    EXPECT_FALSE(c.shown(c.last));

    GameObject* a = c.deliver(*c.first, "A");
    EXPECT_EQ(c.hook->picked, nullptr);
    EXPECT_EQ(a->transform()->parent(), c.loads->transform());
    EXPECT_NE(a->GetComponent<Rigidbody>(), nullptr);
    EXPECT_FALSE(c.lit(c.first));
    EXPECT_TRUE(c.first->GetComponent<Collider>()->enabled());  // stays armed
    EXPECT_TRUE(c.shown(c.second));
    EXPECT_FALSE(c.shown(c.last));
    c.seconds(1.1f);
    EXPECT_NEAR(a->transform()->position().x, 10.0f, 0.05f);  // glided to the zone's centre
    EXPECT_NEAR(a->transform()->position().z, 0.0f, 0.05f);

    c.deliver(*c.second, "B");
    EXPECT_TRUE(c.shown(c.last));
    EXPECT_FALSE(c.won());

    c.deliver(*c.last, "C");
    EXPECT_TRUE(c.won());
}

TEST(RopeDeliveryZones, EntryIgnoredWithoutTheHeldTagOrWithAnEmptyHook) {
    ChainScene c;
    GameObject* loose = c.load("Loose", "Load", {10, 0, 0});
    ZoneScene::enter(*c.first, *loose);
    GameObject* stray = c.load("Stray", "Picked", {10, 0, 0});
    ZoneScene::enter(*c.first, *stray);
    EXPECT_TRUE(c.lit(c.first));
    EXPECT_FALSE(c.shown(c.second));
    EXPECT_EQ(c.hook->lastobject, nullptr);
}

namespace {

// The connector, and slot zones whose rooftop markers sit on a "Houses" group.
struct SlotScene : ZoneScene {
    Connectable* connector = nullptr;
    GameObject* houses = nullptr;

    SlotScene() {
        GameObject* c = s.object("Connector", {0, 10, 0});
        s.body(c, 20, true);
        connector = c->AddComponent<Connectable>();
        connector->connectedTag = "Connect";
        houses = s.object("Houses", {0, 0, 20});
        seconds(0.05f);
    }
    GameObject* rooftop(const std::string& name, Vec3 local, float yaw) {
        GameObject* r = s.object(name, {0, 0, 0}, houses->transform());
        r->transform()->setLocalPosition(local);
        r->transform()->setLocalEulerAngles({0, yaw, 0});
        return r;
    }
    // A roof piece hanging from the connector, as contact would hook it on.
    GameObject* roof(const std::string& name, Vec3 at) {
        GameObject* r = load(name, "Connect", at, 60);
        r->AddComponent<CharacterJoint>()->connectedBody = connector->GetComponent<Rigidbody>();
        connector->currentConnected = r;
        connector->isConnect = true;
        return r;
    }
};

}  // namespace

TEST(SlotDeliveryZones, Drop1ThenDrop2FillsBothSlotsAndWinsThreeSecondsLater) {
    SlotScene sc;
    GameObject* top1 = sc.rooftop("Rooftop1", {4, 3, 0}, 30);
    GameObject* top2 = sc.rooftop("Rooftop2", {-4, 3, 0}, -30);
    Drop1* drop1 = sc.zone<Drop1>("Drop1", {4, 3, 20});
    Drop2* drop2 = sc.zone<Drop2>("Drop2", {-4, 3, 20});
    drop1->rooftop = top1;
    drop2->rooftop = top2;
    drop1->Dropnext = drop2->gameObject();
    drop2->DropPrevious = drop1->gameObject();
    sc.seconds(0.05f);
    EXPECT_FALSE(top1->activeSelf());
    EXPECT_FALSE(drop2->gameObject()->activeSelf());

    GameObject* a = sc.roof("A", {4, 4, 20});
    ZoneScene::enter(*drop1, *a);
    EXPECT_EQ(drop1->count, 1);
    EXPECT_FALSE(drop1->GetComponent<MeshRenderer>()->enabled());
    EXPECT_FALSE(drop1->GetComponent<Collider>()->enabled());
    EXPECT_TRUE(a->GetComponent<Rigidbody>()->isKinematic);
    EXPECT_EQ(a->tag(), "Untagged");
    EXPECT_EQ(a->transform()->parent(), sc.houses->transform());
    EXPECT_TRUE(drop2->gameObject()->activeSelf());
    sc.seconds(0.05f);
    EXPECT_EQ(a->GetComponent<CharacterJoint>(), nullptr);  // the connector let go
    sc.seconds(2.1f);
    EXPECT_NEAR(glm::distance(a->transform()->localPosition(), top1->transform()->localPosition()),
                0.0f, 0.01f);
    EXPECT_NEAR(SignedAngle(a->transform()->localEulerAngles().y), 30.0f, 0.1f);

    GameObject* b = sc.roof("B", {-4, 4, 20});
    sc.seconds(0.05f);
    EXPECT_FALSE(top2->activeSelf());  // hidden when Drop2 started on being shown
    ZoneScene::enter(*drop2, *b);
    EXPECT_EQ(drop2->count, 1);
    EXPECT_TRUE(drop2->GetComponent<Collider>()->enabled());
    sc.seconds(2.9f);
    EXPECT_FALSE(sc.won());
    sc.seconds(0.2f);
    EXPECT_TRUE(sc.won());
}

TEST(SlotDeliveryZones, Level3DropClosesAtItsSecondDeliveryAndWinsThreeSecondsLater) {
    SlotScene sc;
    Level3Drop* zone = sc.zone<Level3Drop>("Level3Drop", {0, 3, 20});
    zone->rooftop = sc.rooftop("Rooftop", {0, 3, 0}, 0);
    sc.seconds(0.05f);

    ZoneScene::enter(*zone, *sc.roof("A", {0, 4, 20}));
    EXPECT_TRUE(zone->GetComponent<MeshRenderer>()->enabled());
    EXPECT_TRUE(zone->GetComponent<Collider>()->enabled());
    sc.seconds(3.5f);
    EXPECT_FALSE(sc.won());

    ZoneScene::enter(*zone, *sc.roof("B", {0, 4, 20}));
    EXPECT_EQ(zone->count, 2);
    EXPECT_FALSE(zone->GetComponent<MeshRenderer>()->enabled());
    EXPECT_FALSE(zone->GetComponent<Collider>()->enabled());
    sc.seconds(2.9f);
    EXPECT_FALSE(sc.won());
    sc.seconds(0.2f);
    EXPECT_TRUE(sc.won());
}

TEST(SlotDeliveryZones, EntriesWithoutTheConnectTagAreNotCounted) {
    SlotScene sc;
    Drop2* zone = sc.zone<Drop2>("Drop2", {0, 3, 20});
    sc.seconds(0.05f);
    GameObject* crate = sc.load("Crate", "Load", {0, 3, 20});
    ZoneScene::enter(*zone, *crate);
    EXPECT_EQ(zone->count, 0);
    EXPECT_FALSE(crate->GetComponent<Rigidbody>()->isKinematic);
}

TEST(RopeDeliveryZones, DropAreaWinsThreeSecondsOfGameTimeAfterADelivery) {
    ZoneScene z;
    GameObject* h = z.s.object("HookTrigger", {0, 10, 0});
    z.s.box(h, Vec3(1), true);
    auto* hook = h->AddComponent<AttachOnCollision_Tarvo>();
    hook->tagToAttach = "Load";
    hook->newtag = "Picked";
    auto* area = z.zone<DropArea>("DropArea", {10, 0, 0});
    area->rope = hook;
    z.seconds(0.05f);
    GameObject* crate = z.load("Crate", "Load", {0, 8, 0});
    ZoneScene::enter(*hook, *crate);
    z.seconds(0.05f);
    ZoneScene::enter(*area, *crate);
    EXPECT_EQ(hook->lastobject, crate);

    z.seconds(1.0f);
    Time::setTimeScale(0);  // paused: the wait stands still
    z.seconds(5.0f);
    EXPECT_FALSE(z.won());
    Time::setTimeScale(1);
    z.seconds(1.9f);
    EXPECT_FALSE(z.won());
    z.seconds(0.2f);
    EXPECT_TRUE(z.won());
}
