#include <gtest/gtest.h>

#include <string>

#include "platform/physics/rigidbody.h"
#include "shell/machine_recovery.h"
#include "shell/play_scene_fixture.h"

// A machine that leaves the playable area or falls below it goes back to its level's spawn
// point at rest, with a short message; the recover button does the same on demand.
namespace {

// Level 1 has a machine (with a rigid body) and a recovery guarding the box (-10, -2, -10) to
// (10, 20, 10); level 2 has neither. The spawn of level 1 stands at (0, 1, 3), turned 90°.
const char* kLevels = R"("Levels/Level1", "Levels/Level2")";
const char* kFields = R"(, "playerSpawns": ["Spawns/Spawn1", "Spawns/Spawn2"])";
const char* kExtra = R"(,
  {"name": "Spawns", "children": [
    {"name": "Spawn1", "position": [0, 1, 3], "rotation": [0, 90, 0]},
    {"name": "Spawn2", "position": [0, 1, 0]}]},
  {"name": "Message", "components": [{"type": "Text", "text": "back at the start"}]},
  {"name": "Levels", "children": [
    {"name": "Level1", "active": false, "children": [
      {"name": "Machine", "position": [0, 1, 3], "components": [
        {"type": "BoxCollider", "size": [1, 1, 1]}, {"type": "Rigidbody", "mass": 100, "useGravity": false}]},
      {"name": "Recovery", "components": [{"type": "MachineRecovery", "machine": "Levels/Level1/Machine",
        "areaMin": [-10, -2, -10], "areaMax": [10, 20, 10], "message": "Message", "messageSeconds": 2}]}]},
    {"name": "Level2", "active": false}]})";

class Recovery : public PlaySceneTest {
protected:
    void start(int level) {
        Preferences::Instance().SetLevel(level);
        Preferences::Instance().SetLevelUnlock(2);
        f.addScene("GamePlay", PlaySceneJsonWithLevels(kLevels, kFields, kExtra));
        f.load("GamePlay");
        step();
    }
    cw::GameObject* machine() { return f.find("Levels/Level1/Machine"); }
    MachineRecovery* recovery() {
        return f.find("Levels/Level1/Recovery")->GetComponent<MachineRecovery>();
    }
    void moveTo(const cw::Vec3& p) {
        auto* body = machine()->GetComponent<cw::Rigidbody>();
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
