#include <gtest/gtest.h>

#include "levels/rack_slot.h"
#include "platform/core/transform.h"
#include "zone_fixture.h"

namespace {

// A slot round a pallet standing on the floor, the stacker's forks somewhere beside it.
struct SlotScene : ZoneScene {
    RackSlot* slot = nullptr;
    cw::GameObject* pallet = nullptr;
    cw::GameObject* forks = nullptr;

    SlotScene(const char* tag, cw::Vec3 palletAt, cw::Vec3 forksAt) {
        s.floor();
        slot = zone<RackSlot>("Slot", {0, 1, 0});
        pallet = load("Pallet", tag, palletAt);
        forks = s.object("Forks", forksAt);
        slot->forks = forks->transform();
        seconds(0.1f);
        enter(*slot, *pallet);  // as the trigger reports it, inside the box or not
    }
};

TEST(RackSlot, WinsOnlyForAPalletAtRestInsideWithTheForksDrawnBack) {
    struct Case {
        const char* what;
        const char* tag;
        cw::Vec3 pallet;
        cw::Vec3 forks;
        bool wins;
    };
    const Case cases[] = {
        {"set down, forks backed out", "PickAble", {0, 0.5f, 0}, {0, 0.3f, -2.5f}, true},
        {"still on the forks", "PickAble", {0, 0.5f, 0}, {0, 0.3f, -0.7f}, false},
        {"forks out but only above it", "PickAble", {0, 0.5f, 0}, {0, 3, 0}, false},
        {"outside the slot's box", "PickAble", {4, 0.5f, 0}, {0, 0.3f, -6}, false},
        {"not a load", "Untagged", {0, 0.5f, 0}, {0, 0.3f, -2.5f}, false},
    };
    for (const Case& c : cases) {
        SlotScene z(c.tag, c.pallet, c.forks);
        z.seconds(2.5f);
        EXPECT_FALSE(z.won()) << c.what << ": settles for 1 s, then 2 s before the report";
        z.seconds(1);
        EXPECT_EQ(z.won(), c.wins) << c.what;
    }
}

TEST(RackSlot, ForksComingBackBeforeTheLoadHasSettledStartTheWaitAgain) {
    SlotScene z("PickAble", {0, 0.5f, 0}, {0, 0.3f, -2.5f});
    z.seconds(0.8f);
    z.forks->transform()->setPosition({0, 0.3f, -0.7f});
    z.seconds(0.1f);
    EXPECT_EQ(z.slot->settled, 0);
    z.forks->transform()->setPosition({0, 0.3f, -2.5f});
    z.seconds(2.8f);
    EXPECT_FALSE(z.won());
    z.seconds(0.3f);
    EXPECT_TRUE(z.won());
    z.seconds(5);
    EXPECT_EQ(z.log.count("Level Complete Fun"), 1);
}

}  // namespace
