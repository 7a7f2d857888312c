#include <gtest/gtest.h>

#include "levels/set_parent.h"
#include "levels/zone_fixture.h"
#include "loads/attach_on_collision_tarvo.h"

using namespace cw;

namespace {

// A hook carrying a kinematic load over a floor, a site object to drop it into, and the
// forbidden zone the load is swung into.
struct CarriedLoad {
    ZoneScene z;
    GameObject* hook = nullptr;
    GameObject* load = nullptr;
    GameObject* site = nullptr;
    SetParent* line = nullptr;

    explicit CarriedLoad(bool withParent = true) {
        z.s.floor();
        hook = z.s.object("Hook", {0, 6, 0});
        load = z.s.object("Load", {0, 5, 0}, hook->transform());
        load->setTag("NonCollidable");
        z.s.box(load);
        z.s.body(load, 50, true);
        site = z.s.object("Site", {0, 0, 0});
        GameObject* zone = z.s.object("PowerLine", {2, 5, 0});
        z.s.box(zone, Vec3(2), true);
        line = zone->AddComponent<SetParent>();
        line->child = load;
        line->Parent = withParent ? site : nullptr;
        z.seconds(0.05f);
    }
    // The hook keeps swinging on while the time passes.
    void carryOn(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
            hook->transform()->setPosition(hook->transform()->position() + Vec3(0.02f, 0, 0));
            z.s.world.Step(1.0f / 60.0f);
        }
    }
};

TEST(FailTrigger, LoadHeldHalfASecondThenFallsAndTheLevelIsLostASecondLater) {
    CarriedLoad c;
    EXPECT_EQ(c.line->rb, c.load->GetComponent<Rigidbody>());
    // Swung into the zone by the hook, as a player would.
    for (int i = 0; i < 120 && c.load->transform()->parent() == c.hook->transform(); ++i)
        c.carryOn(1 / 60.0f);
    ASSERT_EQ(c.load->transform()->parent(), c.site->transform());
    const Vec3 at = c.load->transform()->position();
    EXPECT_GT(at.x, 0.3f);

    c.carryOn(0.45f);
    EXPECT_TRUE(c.line->rb->isKinematic);
    EXPECT_NEAR(glm::distance(c.load->transform()->position(), at), 0.0f, 1e-4f);

    c.carryOn(0.55f);  // 1 s in: falling for half a second
    EXPECT_FALSE(c.line->rb->isKinematic);
    EXPECT_LT(c.load->transform()->position().y, at.y - 0.5f);
    EXPECT_FALSE(c.z.log.contains("Game Over Fun"));

    c.carryOn(0.4f);
    EXPECT_FALSE(GameManager::instance->isOver);
    c.carryOn(0.2f);
    EXPECT_TRUE(GameManager::instance->isOver);
    EXPECT_EQ(c.z.log.count("Game Over Fun"), 1);
}

TEST(FailTrigger, OtherTagsAndAMissingParentDropNothing) {
    for (bool withParent : {true, false}) {
        SCOPED_TRACE(withParent ? "other tag" : "no parent");
        CarriedLoad c(withParent);
        if (withParent) c.load->setTag("Player");
        c.carryOn(3);  // through the zone and out
        EXPECT_EQ(c.load->transform()->parent(), c.hook->transform());
        EXPECT_TRUE(c.line->rb->isKinematic);
        EXPECT_FALSE(GameManager::instance->isOver);
    }
}

}  // namespace

// Level 10's case: the rope hook took the crate's body when it picked it up, so the line has the
// hook let go of it, and the crate falls on the body it gets back.
TEST(FailTrigger, LoadOnARopeHookFallsOnTheBodyTheHookGivesBack) {
    ZoneScene z;
    z.s.floor();
    GameObject* site = z.s.object("Site", {0, 0, 0});
    GameObject* hook = z.s.object("Hook", {0, 1.5f, 0});
    hook->setTag("NonCollidable");
    z.s.box(hook, Vec3(0.5f));
    z.s.body(hook, 40, true);
    GameObject* trigger = z.s.object("HookTrigger", {0, 1.5f, 0}, hook->transform());
    z.s.box(trigger, Vec3(1.4f), true);
    auto* rope = trigger->AddComponent<AttachOnCollision_Tarvo>();
    rope->tagToAttach = "Load";
    GameObject* crate = z.s.object("Crate", {0, 0.5f, 0}, site->transform());
    crate->setTag("Load");
    z.s.box(crate);
    z.s.body(crate, 80);
    GameObject* zone = z.s.object("PowerLine", {0, 6, 0});
    z.s.box(zone, Vec3(1, 1, 4), true);
    auto* line = zone->AddComponent<SetParent>();
    line->child = crate;
    line->Parent = site;
    z.seconds(0.1f);
    ASSERT_EQ(rope->picked, crate);
    ASSERT_EQ(crate->GetComponent<Rigidbody>(), nullptr);

    float highest = 0;
    for (int i = 0; i < 60 && crate->transform()->parent() != site->transform(); ++i) {
        hook->transform()->setPosition(hook->transform()->position() + Vec3(0, 0.1f, 0));
        z.s.world.Step(1.0f / 60.0f);
        highest = crate->transform()->position().y;
    }
    ASSERT_EQ(crate->transform()->parent(), site->transform());
    z.seconds(1.2f);
    EXPECT_EQ(rope->picked, nullptr);
    ASSERT_NE(crate->GetComponent<Rigidbody>(), nullptr);
    EXPECT_LT(crate->transform()->position().y, highest - 1.0f);
}
