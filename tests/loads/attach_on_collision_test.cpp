#include <gtest/gtest.h>

#include <cmath>

#include "../platform/physics/physics_fixture.h"
#include "loads/attach_on_collision_tarvo.h"
#include "platform/ui/button.h"

using namespace cw;

namespace {

// A hook's trigger volume at the origin, its rope end (40 kg) and drop button, and loads that
// lie in a "Loads" group until something drops them into the volume.
struct HookRig {
    PhysicsScene s;
    GameObject* loads = nullptr;
    GameObject* ropeEnd = nullptr;
    GameObject* button = nullptr;
    AttachOnCollision_Tarvo* hook = nullptr;

    HookRig() {
        loads = s.object("Loads", {0, 0, 0});
        ropeEnd = s.object("RopeEnd", {0, 5, 0});
        s.body(ropeEnd, 40, true);
        button = s.object("btnDrop", {0, 0, 0});
        button->AddComponent<Button>();
        button->SetActive(false);
        GameObject* trigger = s.object("HookTrigger", {0, 2, 0});
        trigger->setLayer(7);
        s.box(trigger, Vec3(2, 1, 2), true);
        hook = trigger->AddComponent<AttachOnCollision_Tarvo>();
        hook->tagToAttach = "Load";
        hook->newtag = "Picked";
        hook->btnDrop = button;
        hook->ropend = ropeEnd;
        s.seconds(0.05f);  // starts
    }
    // A crate of `mass` resting well away from the hook.
    GameObject* crate(const std::string& name, float mass, Vec3 at = {10, 0.5f, 0}) {
        GameObject* c = s.object(name, at, loads->transform());
        c->setTag("Load");
        s.box(c);
        s.body(c, mass);
        return c;
    }
    // Moves a load into the trigger volume and runs one physics step.
    void bringIn(GameObject* load) {
        load->GetComponent<Rigidbody>()->MovePosition(Vec3(0, 2, 0));
        s.seconds(0.05f);
    }
    float ropeEndMass() { return ropeEnd->GetComponent<Rigidbody>()->mass; }
};

}  // namespace

TEST(AttachOnCollision, TakesHoldThenReleasesWithTheMassesGivenBack) {
    HookRig rig;
    EXPECT_FLOAT_EQ(rig.hook->ropemass, 40.0f);
    GameObject* load = rig.crate("Crate", 250);
    rig.s.seconds(0.05f);
    rig.bringIn(load);

    ASSERT_EQ(rig.hook->picked, load);
    EXPECT_TRUE(AttachOnCollision_Tarvo::Picked);
    rig.s.world.Step(1.0f / 60.0f);  // the destroyed body goes at the end of the frame
    EXPECT_EQ(load->GetComponent<Rigidbody>(), nullptr);
    EXPECT_EQ(load->transform()->parent(), rig.hook->transform());
    EXPECT_FLOAT_EQ(rig.ropeEndMass(), 250.0f);
    EXPECT_EQ(load->tag(), "Picked");
    EXPECT_EQ(load->layer(), 7);
    EXPECT_TRUE(rig.button->activeSelf());

    rig.button->GetComponent<Button>()->Click();
    EXPECT_EQ(rig.hook->picked, nullptr);
    EXPECT_EQ(rig.hook->lastobject, load);
    EXPECT_FALSE(AttachOnCollision_Tarvo::Picked);
    EXPECT_EQ(load->transform()->parent(), rig.loads->transform());
    auto* body = load->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->mass, 250.0f);
    EXPECT_EQ(body->interpolation, RigidbodyInterpolation::Interpolate);
    EXPECT_FLOAT_EQ(rig.ropeEndMass(), 40.0f);
    EXPECT_FALSE(rig.button->activeSelf());
    EXPECT_EQ(load->layer(), 7);  // the layer is not given back
}

// Taken where it touched, tilted and off to one side, the load keeps that pose at first and then
// eases over to hang level straight below the hook, no higher than it was taken.
TEST(AttachOnCollision, TakenLoadEasesOverToHangLevelUnderTheHook) {
    HookRig rig;
    GameObject* load = rig.crate("Crate", 250);
    const Quat tilted = glm::angleAxis(glm::radians(40.0f), glm::normalize(Vec3(1, 0, 1)));
    auto* body = load->GetComponent<Rigidbody>();
    body->MoveRotation(tilted);
    body->MovePosition(Vec3(0.7f, 1.6f, -0.5f));
    rig.s.world.Step(1.0f / 60.0f);
    ASSERT_EQ(rig.hook->picked, load);
    const float takenY = load->transform()->position().y;
    EXPECT_NEAR(load->transform()->position().x, 0.7f, 0.05f);
    EXPECT_GT(glm::degrees(std::acos(load->transform()->up().y)), 35.0f);

    rig.s.seconds(1.0f);
    const Vec3 at = load->transform()->localPosition();
    EXPECT_NEAR(at.x, 0.0f, 1e-4f);
    EXPECT_NEAR(at.z, 0.0f, 1e-4f);
    EXPECT_LE(load->transform()->position().y, takenY + 1e-4f);
    EXPECT_NEAR(load->transform()->up().y, 1.0f, 1e-4f);
}

// A hook let down fast onto a resting crate six times its weight moves on with the crate at the
// speed the two share, not at its own: kept, that speed drove the crate into the lorry's bed.
TEST(AttachOnCollision, TheHookSlowsToTheSpeedItSharesWithTheLoadItTakes) {
    HookRig rig;
    auto* end = rig.ropeEnd->GetComponent<Rigidbody>();
    end->isKinematic = false;
    end->useGravity = false;
    GameObject* load = rig.crate("Crate", 250);
    load->GetComponent<Rigidbody>()->useGravity = false;
    rig.s.seconds(0.05f);
    end->setVelocity({0, -3, 0});
    rig.bringIn(load);
    ASSERT_EQ(rig.hook->picked, load);
    EXPECT_NEAR(end->velocity().y, -3.0f * 40 / (40 + 250), 0.05f);
    EXPECT_FLOAT_EQ(rig.ropeEndMass(), 250.0f);
}

TEST(AttachOnCollision, OfTwoLoadsInOneStepOnlyTheFirstIsTaken) {
    HookRig rig;
    GameObject* a = rig.crate("A", 100, {10, 0.5f, 0});
    GameObject* b = rig.crate("B", 300, {-10, 0.5f, 0});
    rig.s.seconds(0.05f);
    a->GetComponent<Rigidbody>()->MovePosition(Vec3(0.4f, 2, 0));
    b->GetComponent<Rigidbody>()->MovePosition(Vec3(-0.4f, 2, 0));
    rig.s.seconds(0.05f);

    ASSERT_NE(rig.hook->picked, nullptr);
    GameObject* other = rig.hook->picked == a ? b : a;
    EXPECT_EQ(other->transform()->parent(), rig.loads->transform());
    EXPECT_EQ(other->tag(), "Load");
    EXPECT_NE(other->GetComponent<Rigidbody>(), nullptr);
    EXPECT_FLOAT_EQ(rig.ropeEndMass(), rig.hook->picked == a ? 100.0f : 300.0f);
}

TEST(AttachOnCollision, ReleasedLoadKeepsTheHeldTagForAQuarterSecond) {
    struct Case {
        bool oldtag;
        const char* after;
    };
    for (const Case c : {Case{true, "Load"}, Case{false, "Untagged"}}) {
        SCOPED_TRACE(c.after);
        HookRig rig;
        rig.hook->oldtag = c.oldtag;
        GameObject* load = rig.crate("Crate", 250);
        rig.s.seconds(0.05f);
        rig.bringIn(load);
        rig.s.seconds(0.1f);
        rig.hook->Detach();
        // Still inside the volume: not taken again while it bears the held tag.
        rig.s.seconds(0.2f);
        EXPECT_EQ(load->tag(), "Picked");
        EXPECT_EQ(rig.hook->picked, nullptr);
        rig.s.seconds(0.1f);
        EXPECT_EQ(load->tag(), c.after);
    }
}

TEST(AttachOnCollision, ReleaseWithNothingHeldChangesNothing) {
    HookRig rig;
    GameObject* load = rig.crate("Crate", 250);
    rig.s.seconds(0.05f);
    rig.hook->Detach();
    rig.s.seconds(0.5f);
    EXPECT_EQ(rig.hook->lastobject, nullptr);
    EXPECT_EQ(load->tag(), "Load");
    EXPECT_FLOAT_EQ(rig.ropeEndMass(), 40.0f);
}

TEST(AttachOnCollision, WhileOneHookHoldsASecondHookTakesNothing) {
    HookRig rig;
    GameObject* second = rig.s.object("SecondHook", {20, 2, 0});
    rig.s.box(second, Vec3(2, 1, 2), true);
    auto* other = second->AddComponent<AttachOnCollision_Tarvo>();
    other->tagToAttach = "Load";
    other->newtag = "Picked";
    GameObject* a = rig.crate("A", 100);
    GameObject* b = rig.crate("B", 100, {-10, 0.5f, 0});
    rig.s.seconds(0.05f);
    rig.bringIn(a);
    b->GetComponent<Rigidbody>()->MovePosition(Vec3(20, 2, 0));
    rig.s.seconds(0.05f);
    EXPECT_EQ(other->picked, nullptr);
    EXPECT_EQ(b->tag(), "Load");
}

TEST(AttachOnCollision, HeldBoxCollidersAreTriggersAndOnlyTheFirstTurnsSolidOnRelease) {
    HookRig rig;
    rig.hook->disbale_colliders = true;
    GameObject* load = rig.crate("Crate", 250);
    auto* second = rig.s.box(load, Vec3(0.5f));
    auto* first = load->GetComponents<BoxCollider>().front();
    rig.s.seconds(0.05f);
    rig.bringIn(load);
    ASSERT_EQ(rig.hook->picked, load);
    EXPECT_TRUE(first->isTrigger);
    EXPECT_TRUE(second->isTrigger);

    rig.hook->Detach();
    EXPECT_FALSE(first->isTrigger);
    EXPECT_TRUE(second->isTrigger);
}

TEST(AttachOnCollision, WithNewparentEveryLoadGoesToTheSceneParent) {
    HookRig rig;
    GameObject* yard = rig.s.object("Yard", {0, 0, 0});
    rig.hook->newparent = true;
    rig.hook->parent = yard;
    GameObject* load = rig.crate("Crate", 250);
    rig.s.seconds(0.05f);
    rig.bringIn(load);
    rig.hook->Detach();
    EXPECT_EQ(load->transform()->parent(), yard->transform());
}

TEST(AttachOnCollision, ALoadWithoutABodyGetsOneOnlyWhenAskedWithTheLastKnownMass) {
    for (const bool addNew : {false, true}) {
        SCOPED_TRACE(addNew);
        HookRig rig;
        rig.hook->addnew_rigidboy = addNew;
        GameObject* plank = rig.s.object("Plank", {0, 2, 0}, rig.loads->transform());
        plank->setTag("Load");
        rig.s.box(plank);
        rig.hook->OnTriggerEnter(*plank->GetComponent<Collider>());
        ASSERT_EQ(rig.hook->picked, plank);
        EXPECT_FLOAT_EQ(rig.ropeEndMass(), 40.0f);
        rig.hook->Detach();
        auto* body = plank->GetComponent<Rigidbody>();
        if (!addNew) {
            EXPECT_EQ(body, nullptr);
            continue;
        }
        ASSERT_NE(body, nullptr);
        EXPECT_FLOAT_EQ(body->mass, 100.0f);
        EXPECT_FLOAT_EQ(rig.ropeEndMass(), 40.0f);
    }
}
