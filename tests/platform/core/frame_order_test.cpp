#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/world.h"

using namespace cw;

// Who takes part in each pass of a frame when behaviours are switched on, off or added by the
// pass itself: a pass reaches what comes after its current place, never what it has passed.
namespace {

using Journal = std::vector<std::string>;

class Actor : public Behaviour {
public:
    const TypeInfo& typeInfo() const override { return Behaviour::StaticType(); }
    std::string label;
    Journal* journal = nullptr;
    // What the actor does in its Start or its next Update.
    std::vector<Behaviour*> enableOnStart, enableOnUpdate, disableOnUpdate;
    Journal* addActorOnUpdate = nullptr;

    void Start() override {
        note("Start");
        for (Behaviour* b : enableOnStart) b->setEnabled(true);
    }
    void FixedUpdate() override { note("Fixed"); }
    void Update() override {
        note("Update");
        for (Behaviour* b : enableOnUpdate) b->setEnabled(true);
        for (Behaviour* b : disableOnUpdate) b->setEnabled(false);
        enableOnUpdate.clear();
        disableOnUpdate.clear();
        if (addActorOnUpdate) {
            Actor* added = gameObject()->AddComponent<Actor>();
            added->label = "added";
            added->journal = addActorOnUpdate;
            addActorOnUpdate = nullptr;
        }
    }

private:
    void note(const char* what) {
        if (journal) journal->push_back(label + "." + what);
    }
};

Actor* addActor(World& w, const std::string& label, Journal& journal) {
    Actor* a = w.CreateObject(label)->AddComponent<Actor>();
    a->label = label;
    a->journal = &journal;
    return a;
}

constexpr double kOneFixedStep = 0.02;
constexpr double kNoFixedStep = 0;  // no scaled time passes

}  // namespace

TEST(FrameOrder, BehaviourSwitchedOnByAStartStartsInThatPassOnlyWhenItComesLater) {
    struct Case {
        const char* name;
        bool otherFirst;
        Journal expected;
    };
    const Case cases[] = {
        {"later",
         false,
         {"starter.Start", "other.Start", "starter.Fixed", "other.Fixed", "starter.Update",
          "other.Update"}},
        // Passed already: it starts at the next chance, after the fixed step, before updates.
        {"earlier",
         true,
         {"starter.Start", "starter.Fixed", "other.Start", "other.Update", "starter.Update"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        Journal journal;
        Actor* other = nullptr;
        if (c.otherFirst) other = addActor(w, "other", journal);
        Actor* starter = addActor(w, "starter", journal);
        if (!c.otherFirst) other = addActor(w, "other", journal);
        other->setEnabled(false);
        starter->enableOnStart = {other};
        w.Step(kOneFixedStep);
        EXPECT_EQ(journal, c.expected);
    }
}

TEST(FrameOrder, UpdatePassReachesOnlyWhatIsStillAheadOfIt) {
    World w;
    Journal journal;
    Actor* behind = addActor(w, "behind", journal);
    Actor* first = addActor(w, "first", journal);
    Actor* back = addActor(w, "back", journal);
    Actor* dropped = addActor(w, "dropped", journal);
    Actor* last = addActor(w, "last", journal);
    w.Step(kNoFixedStep);
    behind->setEnabled(false);
    back->setEnabled(false);
    w.Step(kNoFixedStep);  // both leave the frame's lists for good
    journal.clear();

    first->enableOnUpdate = {back};      // ahead of the pass: updated in it
    first->disableOnUpdate = {dropped};  // ahead too: left out
    first->addActorOnUpdate = &journal;  // new: waits for its Start in the next frame
    last->enableOnUpdate = {behind};     // passed already: next frame
    w.Step(kNoFixedStep);
    EXPECT_EQ(journal, (Journal{"first.Update", "back.Update", "last.Update", "added.Start"}));

    journal.clear();
    w.Step(kNoFixedStep);
    EXPECT_EQ(journal, (Journal{"behind.Update", "first.Update", "back.Update", "last.Update",
                                "added.Update"}));
}

TEST(FrameOrder, DestroyedAndDeactivatedBehavioursLeaveEveryPass) {
    World w;
    Journal journal;
    GameObject* level = w.CreateObject("level");
    Actor* inLevel = level->AddComponent<Actor>();
    inLevel->label = "inLevel";
    inLevel->journal = &journal;
    Actor* gone = addActor(w, "gone", journal);
    addActor(w, "kept", journal);
    w.Step(kOneFixedStep);
    level->SetActive(false);
    w.Destroy(gone->gameObject());
    journal.clear();
    w.Step(kOneFixedStep);
    EXPECT_EQ(journal, (Journal{"kept.Fixed", "kept.Update"}));

    // Back on, the level's behaviour takes its old place, before the ones made after it.
    level->SetActive(true);
    journal.clear();
    w.Step(kOneFixedStep);
    EXPECT_EQ(journal, (Journal{"inLevel.Fixed", "kept.Fixed", "inLevel.Update", "kept.Update"}));
}
