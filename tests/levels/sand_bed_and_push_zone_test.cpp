#include <gtest/gtest.h>

#include "levels/push_zone.h"
#include "levels/sand_bed.h"
#include "platform/core/transform.h"
#include "platform/particles/particle_system.h"
#include "zone_fixture.h"

namespace {

// A sand stream poured from 3 m onto a bed, or beside it.
struct SandScene : ZoneScene {
    SandBed* bed = nullptr;
    cw::ParticleSystem* stream = nullptr;
    cw::GameObject* pile = nullptr;

    explicit SandScene(float streamX) {
        s.floor();
        cw::GameObject* o = s.object("Bed", {0, 0.05f, 0});
        s.box(o, {3, 0.1f, 3});
        pile = s.object("Pile", {0, 0.05f, 0}, o->transform());
        pile->transform()->setLocalScale({3, 1, 3});
        bed = o->AddComponent<SandBed>();
        bed->needed = 40;
        bed->pile = pile;
        cw::GameObject* spout = s.object("Spout", {streamX, 3, 0});
        spout->transform()->setLocalEulerAngles({90, 0, 0});  // forward points down
        stream = spout->AddComponent<cw::ParticleSystem>();
        stream->emissionRate = 60;
        stream->startSpeed = 1;
        stream->coneAngle = 5;
        stream->collisionEnabled = true;
    }
};

TEST(SandBed, SandOnTheBedFillsItAndWinsOnceSandBesideItIsLost) {
    SandScene onBed(0);
    onBed.seconds(0.1f);
    EXPECT_FALSE(onBed.pile->activeSelf()) << "no pile before any sand";
    onBed.seconds(3);
    EXPECT_EQ(onBed.bed->landed, 40);
    EXPECT_NEAR(onBed.pile->transform()->localScale().x, 3, 1e-4) << "full pile at full scale";
    EXPECT_FALSE(onBed.won()) << "won 2 s after the last grain";
    onBed.seconds(2.1f);
    EXPECT_TRUE(onBed.won());
    EXPECT_EQ(onBed.log.count("Level Complete Fun"), 1);

    SandScene beside(6);
    beside.seconds(5);
    EXPECT_EQ(beside.bed->landed, 0);
    EXPECT_FALSE(beside.won());
}

TEST(SandBed, PileAndLoadFollowTheShareThatLanded) {
    ZoneScene z;
    cw::GameObject* o = z.s.object("Bed", {0, 0, 0});
    cw::GameObject* load = z.s.object("Heap", {0, 2, 0});
    auto* bed = o->AddComponent<SandBed>();
    bed->needed = 8;
    bed->load = load;
    z.seconds(0.05f);
    for (int i = 0; i < 2; ++i) bed->OnParticleCollision(*load);
    EXPECT_NEAR(bed->filled(), 0.25f, 1e-6);
    EXPECT_NEAR(load->transform()->localScale().y, 0.75f, 1e-6);
    for (int i = 0; i < 10; ++i) bed->OnParticleCollision(*load);
    EXPECT_EQ(bed->landed, 8) << "grains past the need are not counted";
    EXPECT_FALSE(load->activeSelf()) << "the truck is empty";
}

// Three loads on the ground beside a zone, pushed in (moved) by hand.
struct PushScene : ZoneScene {
    PushZone* zone = nullptr;
    cw::GameObject* loads[3] = {};
    cw::GameObject* stranger = nullptr;

    PushScene() {
        s.floor();
        zone = this->zone_<PushZone>();
        for (int i = 0; i < 3; ++i)
            loads[i] = load("Rubble" + std::to_string(i), "PickAble", {-4.0f + 4 * i, 0.5f, -8});
        stranger = load("Dozer", "Player", {0, 0.5f, -12});
        seconds(0.2f);
    }
    template <class T>
    T* zone_() {
        cw::GameObject* o = s.object("Zone", {0, 1, 0});
        s.box(o, {14, 2, 6}, true);
        auto* z = o->AddComponent<T>();
        z->count = 3;
        return z;
    }
    void place(cw::GameObject* o, cw::Vec3 at) {
        o->transform()->setPosition(at);
        seconds(0.1f);
    }
};

TEST(PushZone, WinsOnceEveryLoadIsInAtTheSameTime) {
    PushScene p;
    p.place(p.stranger, {0, 0.5f, 0});
    EXPECT_EQ(p.zone->inside(), 0) << "the dozer itself is no load";
    p.place(p.loads[0], {-4, 0.5f, 0});
    p.place(p.loads[1], {0, 0.5f, 1});
    EXPECT_EQ(p.zone->inside(), 2);
    p.place(p.loads[1], {0, 0.5f, 10});  // pushed through and out again
    EXPECT_EQ(p.zone->inside(), 1);
    p.place(p.loads[2], {4, 0.5f, 0});
    p.seconds(3);
    EXPECT_FALSE(p.won()) << "two of three in";
    p.place(p.loads[1], {0, 0.5f, 0});
    EXPECT_EQ(p.zone->inside(), 3);
    p.seconds(1.8f);
    EXPECT_FALSE(p.won());
    p.seconds(0.4f);
    EXPECT_TRUE(p.won());
    p.place(p.loads[0], {-4, 0.5f, 10});
    p.place(p.loads[0], {-4, 0.5f, 0});
    p.seconds(3);
    EXPECT_EQ(p.log.count("Level Complete Fun"), 1);
}

}  // namespace
