/*
 * Covers a connector that takes over a roof piece by pointing the piece's joint at its own body,
 * and lets go by removing that joint. Contacts are passed in by hand, while releases are requested
 * through Detach() and carried out when the scene steps. The request is a flag that stays set
 * until a piece is hooked on, so the order of touching, requesting and stepping decides the
 * outcome.
 */
#include <gtest/gtest.h>

#include "../platform/physics/physics_fixture.h"
#include "loads/connectable.h"
#include "platform/physics/character_joint.h"

using namespace cw;

namespace {

// A connector body and roof pieces on the floor, each jointed to a stand until a connector takes
// it.
struct ConnectorRig {
    PhysicsScene s;
    GameObject* connector = nullptr;
    Connectable* connectable = nullptr;

    // The connector hangs at height 4, clear of the pieces, so that no real contact interferes
    // with those reported by touch().
    ConnectorRig() {
        s.floor();
        connector = s.object("Connector", {0, 4, 0});
        s.box(connector, Vec3(0.6f));
        s.body(connector, 20, true);
        connectable = connector->AddComponent<Connectable>();
        connectable->connectedTag = "Connect";
        s.seconds(0.05f);
    }
    // The stand is 0.2 high with its centre at 0.1, so its top is at 0.2; the piece, 0.3 thick and
    // centred at 0.35, starts exactly on it. The joint has to exist beforehand, since the
    // connector redirects it and does not add one.
    GameObject* roof(const std::string& name, float x) {
        GameObject* stand = s.object(name + "Stand", {x, 0.1f, 0});
        s.box(stand, Vec3(0.5f, 0.2f, 0.5f));
        auto* standBody = s.body(stand, 1, true);
        GameObject* r = s.object(name, {x, 0.35f, 0});
        r->setTag("Connect");
        s.box(r, Vec3(2, 0.3f, 2));
        s.body(r, 60);
        r->AddComponent<CharacterJoint>()->connectedBody = standBody;
        return r;
    }
    // The connector touches the piece, as the physics reports a contact.
    void touch(GameObject* piece) {
        // Filled in from the piece alone; the remaining fields keep their defaults.
        Collision c;
        c.gameObject = piece;
        c.rigidbody = piece->GetComponent<Rigidbody>();
        c.transform = piece->transform();
        connectable->OnCollisionEnter(c);
    }
    Rigidbody* connectorBody() { return connector->GetComponent<Rigidbody>(); }
};

}  // namespace

TEST(Connectable, HooksOnByContactAndLetsGoOnTheFrameAfterTheRequest) {
    ConnectorRig rig;
    GameObject* roof = rig.roof("Roof", 0);
    rig.s.seconds(0.5f);
    rig.touch(roof);
    ASSERT_TRUE(rig.connectable->isConnect);
    EXPECT_EQ(rig.connectable->currentConnected, roof);
    EXPECT_EQ(roof->GetComponent<CharacterJoint>()->connectedBody, rig.connectorBody());

    rig.connectable->Detach();
    EXPECT_TRUE(rig.connectable->isButtonPressed);
    EXPECT_NE(roof->GetComponent<CharacterJoint>(), nullptr);  // nothing at once
    // One frame is enough: the step sees the flag, destroys the joint and resets both the flag and
    // isConnect.
    rig.s.seconds(1.0f / 60.0f);
    EXPECT_EQ(roof->GetComponent<CharacterJoint>(), nullptr);
    EXPECT_FALSE(rig.connectable->isConnect);
    EXPECT_FALSE(rig.connectable->isButtonPressed);

    // A second request with nothing hooked on waits, and frees the next piece at once.
    rig.connectable->Detach();
    GameObject* next = rig.roof("Next", 3);
    rig.s.seconds(0.5f);
    // Half a second of steps has not used up the request, because nothing was connected. The next
    // piece is therefore hooked on and freed one frame after the touch.
    EXPECT_TRUE(rig.connectable->isButtonPressed);
    rig.touch(next);
    EXPECT_TRUE(rig.connectable->isConnect);
    rig.s.seconds(1.0f / 60.0f);
    EXPECT_EQ(next->GetComponent<CharacterJoint>(), nullptr);
    EXPECT_FALSE(rig.connectable->isConnect);
    EXPECT_FALSE(rig.connectable->isButtonPressed);
}

TEST(Connectable, OtherTagsAndPiecesWithoutAJointAreIgnored) {
    ConnectorRig rig;
    GameObject* wrongTag = rig.roof("Wrong", 0);
    wrongTag->setTag("Load");
    rig.s.seconds(0.5f);
    rig.touch(wrongTag);
    EXPECT_FALSE(rig.connectable->isConnect);

    // Right tag but no joint, the reverse of the piece above, which has a joint but the wrong tag.
    GameObject* plain = rig.s.object("Plain", {6, 0.35f, 0});
    plain->setTag("Connect");
    rig.s.box(plain, Vec3(2, 0.3f, 2));
    rig.s.body(plain, 60);
    rig.s.seconds(0.5f);
    rig.touch(plain);
    EXPECT_FALSE(rig.connectable->isConnect);
}

TEST(Connectable, TheConnectorInitialisedLastIsTheInstance) {
    ConnectorRig rig;
    EXPECT_EQ(Connectable::Instance, rig.connectable);
    GameObject* second = rig.s.object("Second", {10, 4, 0});
    // No step runs before the check, so the static pointer is already replaced while the component
    // is being added.
    auto* other = second->AddComponent<Connectable>();
    EXPECT_EQ(Connectable::Instance, other);
}
