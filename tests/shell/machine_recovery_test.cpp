#include <gtest/gtest.h>

#include <string>

#include "platform/physics/rigidbody.h"
#include "shell/machine_recovery.h"
#include "shell/play_scene_fixture.h"

// A machine that leaves the playable area or falls below it goes back to its level's spawn
// point at rest, with a short message; the recover button does the same on demand.
namespace {

// Level 1 has a machine (with a rigid body) and a recovery guarding the box (-10, -2, -10) to
// (10, 20, 10), warned 3 m inside its sides and top; level 2 has neither. The spawn of level 1
// stands at (0, 1, 3), turned 90°. Level 3 hands over from a first machine to a second, each
// with a guard that puts it back on a home of its own, away from the level's spawn.
const char* kLevels = R"("Levels/Level1", "Levels/Level2", "Levels/Level3")";
const char* kFields = R"(, "playerSpawns": ["Spawns/Spawn1", "Spawns/Spawn2", "Spawns/Spawn3"])";
const char* kExtra = R"(,
  {"name": "Spawns", "children": [
    {"name": "Spawn1", "position": [0, 1, 3], "rotation": [0, 90, 0]},
    {"name": "Spawn2", "position": [0, 1, 0]},
    {"name": "Spawn3", "position": [0, 1, 0]}]},
  {"name": "Message", "components": [{"type": "Text", "text": "back at the start"}]},
  {"name": "Warning", "components": [{"type": "Text", "text": "turn back"}]},
  {"name": "Levels", "children": [
    {"name": "Level1", "active": false, "children": [
      {"name": "Machine", "position": [0, 1, 3], "components": [
        {"type": "BoxCollider", "size": [1, 1, 1]}, {"type": "Rigidbody", "mass": 100, "useGravity": false}]},
      {"name": "Recovery", "components": [{"type": "MachineRecovery", "machine": "Levels/Level1/Machine",
        "areaMin": [-10, -2, -10], "areaMax": [10, 20, 10], "message": "Message", "messageSeconds": 2,
        "warning": "Warning", "warnDistance": 3}]}]},
    {"name": "Level2", "active": false},
    {"name": "Level3", "active": false, "children": [
      {"name": "First", "position": [5, 1, 0], "components": [
        {"type": "BoxCollider", "size": [1, 1, 1]}, {"type": "Rigidbody", "mass": 100, "useGravity": false}]},
      {"name": "Second", "active": false, "position": [-5, 1, 0], "components": [
        {"type": "BoxCollider", "size": [1, 1, 1]}, {"type": "Rigidbody", "mass": 100, "useGravity": false}]},
      {"name": "FirstGuard", "components": [{"type": "MachineRecovery", "machine": "Levels/Level3/First",
        "areaMin": [-10, -2, -10], "areaMax": [10, 20, 10], "home": "Levels/Level3/FirstGuard/Home",
        "warning": "Warning", "warnDistance": 3}],
       "children": [{"name": "Home", "position": [5, 1, -4], "rotation": [0, 180, 0]}]},
      {"name": "SecondGuard", "components": [{"type": "MachineRecovery", "machine": "Levels/Level3/Second",
        "areaMin": [-10, -2, -10], "areaMax": [10, 20, 10], "home": "Levels/Level3/SecondGuard/Home",
        "warning": "Warning", "warnDistance": 3}],
       "children": [{"name": "Home", "position": [-5, 1, -4]}]}]}]})";

class Recovery : public PlaySceneTest {
protected:
    void start(int level) {
        Preferences::Instance().SetLevel(level);
        Preferences::Instance().SetLevelUnlock(3);
        f.addScene("GamePlay", PlaySceneJsonWithLevels(kLevels, kFields, kExtra));
        f.load("GamePlay");
        step();
    }
    cw::GameObject* machine() { return f.find("Levels/Level1/Machine"); }
    MachineRecovery* recovery() {
        return f.find("Levels/Level1/Recovery")->GetComponent<MachineRecovery>();
    }
    MachineRecovery* guard(const std::string& path) {
        return f.find(path)->GetComponent<MachineRecovery>();
    }
    void moveTo(const cw::Vec3& p, const std::string& path = "Levels/Level1/Machine") {
        auto* body = f.find(path)->GetComponent<cw::Rigidbody>();
        body->MovePosition(p);
        body->setVelocity({0, 0, 5});
    }
};

}  // namespace

TEST_F(Recovery, LeavingTheAreaOrFallingBelowItPutsTheMachineBackAtRest) {
    struct Case {
        const char* name;
        cw::Vec3 at;
        bool recovered;
    };
    const Case cases[] = {
        {"inside", {9, 0, -9}, false},   {"past +x", {10.5f, 1, 0}, true},
        {"past -z", {0, 1, -11}, true},  {"fell below", {0, -2.5f, 0}, true},
        {"far above", {0, 25, 0}, true},
    };
    start(1);
    ASSERT_FALSE(active("Message"));
    int expected = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        moveTo(c.at);
        step();
        expected += c.recovered;
        EXPECT_EQ(recovery()->recoveries, expected);
        const cw::Vec3 p = machine()->transform()->position();
        auto* body = machine()->GetComponent<cw::Rigidbody>();
        if (c.recovered) {
            EXPECT_NEAR(glm::distance(p, cw::Vec3(0, 1, 3)), 0.0f, 0.3f);
            EXPECT_NEAR(cw::SignedAngle(machine()->transform()->eulerAngles().y), 90.0f, 0.5f);
            EXPECT_LT(glm::length(body->velocity()), 0.3f);  // its speed stays behind
            EXPECT_TRUE(active("Message"));
        } else {
            EXPECT_GT(glm::length(body->velocity()), 4.0f);
        }
    }
    // The message goes after its 2 s.
    stepSeconds(1.5);
    EXPECT_TRUE(active("Message"));
    stepSeconds(1.0);
    EXPECT_FALSE(active("Message"));
}

TEST_F(Recovery, TheRecoverButtonPutsTheMachineBackFromAnywhere) {
    start(1);
    moveTo({5, 1, 5});
    step();
    EXPECT_EQ(recovery()->recoveries, 0);
    f.find("LevelManager")->GetComponent<LevelManager>()->RecoverPlayer();
    EXPECT_EQ(recovery()->recoveries, 1);
    EXPECT_NEAR(glm::distance(machine()->transform()->position(), cw::Vec3(0, 1, 3)), 0.0f, 0.01f);
    EXPECT_EQ(f.log.count("Machine recovered"), 1);
}

TEST_F(Recovery, ALevelWithoutAMachineIgnoresTheRecoverButton) {
    start(2);
    f.find("LevelManager")->GetComponent<LevelManager>()->RecoverPlayer();
    EXPECT_EQ(recovery()->recoveries, 0);  // level 1's guard stays inactive and untouched
    EXPECT_EQ(f.log.count("Machine recovered"), 0);
}

// The warning is up while the machine is inside but within 3 m of a side or the top (the ground
// it drives on is no edge), and goes when it turns back or is put back.
TEST_F(Recovery, TheWarningShowsNearTheSidesAndTopAndGoesWhenTheMachineTurnsBack) {
    struct Case {
        const char* name;
        cw::Vec3 at;
        bool warned;
        int recoveries;
    };
    const Case cases[] = {
        {"well inside", {6.9f, 1, -6.9f}, false, 0},
        {"near +x", {7.5f, 1, 0}, true, 0},
        {"turned back", {6, 1, 0}, false, 0},
        {"near -z", {0, 1, -9.5f}, true, 0},
        {"near the top", {0, 17.5f, 0}, true, 0},
        {"low over the ground", {0, -1.5f, 0}, false, 0},
        {"near -x", {-8, 1, 2}, true, 0},
        {"then out: put back, the warning goes", {-10.5f, 1, 2}, false, 1},
    };
    start(1);
    ASSERT_FALSE(active("Warning"));
    int warnings = 0;
    bool was = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        moveTo(c.at);
        step();
        warnings += c.warned && !was;
        was = c.warned;
        EXPECT_EQ(recovery()->warned, c.warned);
        EXPECT_EQ(active("Warning"), c.warned);
        EXPECT_EQ(recovery()->warnings, warnings);
        EXPECT_EQ(recovery()->recoveries, c.recoveries);
    }
    EXPECT_EQ(f.log.count("Machine near the edge"), warnings);
}

// Level 3 hands over from its first machine to its second: each guard puts its own machine on
// its home, a hidden machine's guard neither warns nor recovers, and the recover button works
// the machine that shows.
TEST_F(Recovery, EachMachineGoesBackToItsHomeAndAHiddenOneIsLeftAlone) {
    start(3);
    MachineRecovery* first = guard("Levels/Level3/FirstGuard");
    MachineRecovery* second = guard("Levels/Level3/SecondGuard");
    auto* manager = f.find("LevelManager")->GetComponent<LevelManager>();

    moveTo({12, 1, 0}, "Levels/Level3/First");
    step();
    EXPECT_EQ(first->recoveries, 1);
    cw::GameObject* firstMachine = f.find("Levels/Level3/First");
    EXPECT_NEAR(glm::distance(firstMachine->transform()->position(), cw::Vec3(5, 1, -4)), 0.0f,
                0.3f)
        << "its home, not the level's spawn at the origin";
    EXPECT_NEAR(std::abs(cw::SignedAngle(firstMachine->transform()->eulerAngles().y)), 180.0f,
                0.5f);
    manager->RecoverPlayer();
    EXPECT_EQ(first->recoveries, 2);
    EXPECT_EQ(second->recoveries, 0) << "the hidden second machine stays where it is";

    // The hand-over: the first machine goes, parked near the edge; the second shows.
    moveTo({9, 1, 0}, "Levels/Level3/First");
    step();
    ASSERT_TRUE(first->warned);
    firstMachine->SetActive(false);
    f.find("Levels/Level3/Second")->SetActive(true);
    step();
    EXPECT_FALSE(first->warned);
    EXPECT_FALSE(active("Warning"));
    manager->RecoverPlayer();
    EXPECT_EQ(first->recoveries, 2);
    EXPECT_EQ(second->recoveries, 1);
    EXPECT_NEAR(
        glm::distance(f.find("Levels/Level3/Second")->transform()->position(), cw::Vec3(-5, 1, -4)),
        0.0f, 0.01f);
}
