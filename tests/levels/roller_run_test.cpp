#include <gtest/gtest.h>

#include "levels/machine_panel.h"
#include "levels/patch_counter.h"
#include "levels/roller_collider.h"
#include "levels/roller_starter.h"
#include "levels/zone_fixture.h"
#include "platform/camera/camera_rig.h"
#include "platform/graphics/mesh_renderer.h"

using namespace cw;

namespace {

// The start point of the run with the mixer, the roller (hidden), the end and a camera rig on
// the mixer.
struct RollerRun {
    ZoneScene z;
    GameObject *mixer, *roller, *end, *camera;
    RollerStarter* start = nullptr;

    RollerRun() {
        mixer = z.s.object("Mixer", {0, 1, 0});
        mixer->setTag("Player");
        z.s.box(mixer);
        mixer->SetActive(false);
        roller = z.s.object("Roller", {5, 1, 0});
        roller->setTag("Player");
        z.s.box(roller);
        roller->SetActive(false);
        end = z.s.object("End", {20, 0, 0});
        end->SetActive(false);
        camera = z.s.object("Camera", {0, 5, -8});
        camera->AddComponent<CameraRig>()->anchor = mixer->transform();
        GameObject* at = z.s.object("Start", {0, 1, 10});
        z.s.box(at, Vec3(3), true);
        start = at->AddComponent<RollerStarter>();
        start->mixture = mixer;
        start->Roller = roller;
        start->End = end;
        start->Camera = camera;
        z.seconds(0.05f);
    }
    void phaseIs(bool rollerPhase) {
        EXPECT_EQ(mixer->activeSelf(), !rollerPhase);
        EXPECT_EQ(roller->activeSelf(), rollerPhase);
        EXPECT_EQ(end->activeSelf(), rollerPhase);
        EXPECT_EQ(camera->GetComponent<CameraRig>()->anchor,
                  (rollerPhase ? roller : mixer)->transform());
    }
};

TEST(RollerRun, ThePlayersEntrySwapsTheMixerForTheRollerFiveSecondsLater) {
    RollerRun r;
    EXPECT_TRUE(r.mixer->activeSelf()) << "the mixer is shown at start";
    GameObject* other = r.z.load("Cone", "Untagged", {0, 1, 30});
    ZoneScene::enter(*r.start, *other);
    r.z.seconds(6);
    r.phaseIs(false);

    ZoneScene::enter(*r.start, *r.mixer);
    r.z.seconds(4.9f);
    r.phaseIs(false);
    r.z.seconds(0.15f);
    r.phaseIs(true);
    EXPECT_FALSE(r.z.won()) << "the run reports nothing";

    // A later entry repeats the switches 5 s after it.
    r.mixer->SetActive(true);
    ZoneScene::enter(*r.start, *r.roller);
    r.z.seconds(5.05f);
    r.phaseIs(true);
}

// Each machine carries its panel: the one on screen is always the one of the machine driven,
// through the swap and when the mixer comes back with a later entry.
TEST(RollerRun, TheControlPanelOnScreenIsTheDrivenMachines) {
    RollerRun r;
    GameObject* mixerPanel = r.z.s.object("MixerPanel", {0, 0, 0});
    GameObject* rollerPanel = r.z.s.object("RollerPanel", {0, 0, 0});
    rollerPanel->SetActive(false);
    r.mixer->AddComponent<MachinePanel>()->panel = mixerPanel;
    r.roller->AddComponent<MachinePanel>()->panel = rollerPanel;

    ZoneScene::enter(*r.start, *r.mixer);
    r.z.seconds(5.05f);
    r.phaseIs(true);
    EXPECT_FALSE(mixerPanel->activeSelf());
    EXPECT_TRUE(rollerPanel->activeSelf());

    r.roller->SetActive(false);
    r.mixer->SetActive(true);
    EXPECT_TRUE(mixerPanel->activeSelf());
    EXPECT_FALSE(rollerPanel->activeSelf());
}

// A gravel patch: the finished surface (its own renderer, off) and the cement child.
struct Patch {
    GameObject* patch;
    GameObject* cement = nullptr;
    Patch(ZoneScene& z, const char* name, Vec3 at, bool withCement, bool cementShown) {
        patch = z.s.object(name, at);
        patch->setTag("BajriPatches");
        z.s.box(patch, {3, 0.05f, 3});
        patch->AddComponent<MeshRenderer>()->setEnabled(false);
        if (!withCement) return;
        cement = z.s.object("Cement", at + Vec3(0, 0.05f, 0), patch->transform());
        cement->AddComponent<MeshRenderer>();
        cement->SetActive(cementShown);
    }
    bool finished() const {
        return patch->GetComponent<MeshRenderer>()->enabled() && !(cement && cement->activeSelf());
    }
};

TEST(RollerRun, RolledPatchesShowFinishedASecondLaterWithOrWithoutCement) {
    ZoneScene z;
    z.s.floor();
    Patch poured(z, "Poured", {0, 0.03f, 0}, true, true);
    Patch dry(z, "Dry", {0, 0.03f, 6}, true, false);
    Patch bare(z, "Bare", {0, 0.03f, 12}, false, false);
    // The roller's trigger volume driven over the three patches, as the physics reports it.
    GameObject* drum = z.s.object("Drum", {0, 0.4f, -4});
    z.s.box(drum, {2, 1, 1}, true);
    z.s.body(drum, 100, true);
    drum->AddComponent<RollerCollider>();
    auto drive = [&](float toZ, float seconds) {
        const float from = drum->transform()->position().z;
        const int steps = static_cast<int>(seconds * 60);
        for (int i = 1; i <= steps; ++i) {
            drum->transform()->setPosition({0, 0.4f, from + (toZ - from) * i / steps});
            z.s.world.Step(1.0f / 60.0f);
        }
    };
    drive(0, 0.5f);
    z.seconds(0.5f);
    EXPECT_FALSE(poured.finished()) << "still being pressed";
    EXPECT_LT(poured.cement->transform()->localScale().y, 1.0f);
    z.seconds(0.6f);
    EXPECT_TRUE(poured.finished());
    EXPECT_NEAR(poured.cement->transform()->localScale().y, RollerCollider::kFlatScaleY, 1e-6);

    drive(6, 0.5f);
    z.seconds(1.1f);
    EXPECT_TRUE(dry.finished()) << "rolled without cement, still finished";

    drive(12, 0.5f);
    z.seconds(1.1f);
    EXPECT_FALSE(bare.finished()) << "a patch without a child is left alone";

    // Back over the first patch: the flattening runs again and nothing visible changes.
    drive(-4, 0.8f);
    drive(0, 0.5f);
    z.seconds(1.1f);
    EXPECT_TRUE(poured.finished());
    EXPECT_FALSE(poured.cement->activeSelf());
}

TEST(PatchTally, CountsPouredOrRolledPatchesAndWinsOnceWhenAllAreDone) {
    for (const bool rolled : {false, true}) {
        SCOPED_TRACE(rolled ? "rolled" : "poured");
        ZoneScene z;
        Patch a(z, "A", {0, 0, 0}, true, false);
        Patch b(z, "B", {0, 0, 5}, true, false);
        auto* tally = z.s.object("Tally", {0, 0, 0})->AddComponent<PatchCounter>();
        tally->patches = {a.patch, b.patch};
        tally->rolled = rolled;
        auto finish = [&](Patch& p) {
            if (rolled) p.patch->GetComponent<MeshRenderer>()->setEnabled(true);
            else p.cement->SetActive(true);
        };
        z.seconds(0.1f);
        EXPECT_EQ(tally->done(), 0);
        finish(a);
        // The other count does not mix in: a poured patch is not a rolled one.
        if (rolled) b.cement->SetActive(true);
        z.seconds(3);
        EXPECT_EQ(tally->done(), 1);
        EXPECT_FALSE(z.won());
        finish(b);
        z.seconds(1.9f);
        EXPECT_FALSE(z.won());
        z.seconds(0.2f);
        EXPECT_TRUE(z.won());
        EXPECT_TRUE(tally->won);
    }
}

}  // namespace
