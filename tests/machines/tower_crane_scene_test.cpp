#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/scene/scene_library.h"
#include "shell/preferences.h"

// The real tower crane levels at start: the start-up places the trolley at its in-stop and back.
// The hook used to flip up over the jib (y 13.1 at 1.0 s, the trolley runs at 11.35).
TEST(TowerCraneScene, TheHookHangsBelowTheTrolleyWhileTheLevelStarts) {
    for (const int level : {3, 9}) {
        SCOPED_TRACE(level);
        cw::SceneLibrary library{CW_DEFAULT_DATA_DIR};
        cw::World world;
        world.SetSceneSource(&library);
        Preferences::Instance().SetLevel(level);
        world.LoadScene("GamePlay");
        const std::string crane = "Levels/Level" + std::to_string(level) + "/TowerCrane/";
        const cw::Transform* hook = world.FindPath(crane + "Hook")->transform();
        const cw::Transform* trolley = world.FindPath(crane + "Slewing/Trolley")->transform();
        float closest = 1e9f;
        for (int frame = 0; frame < 120; ++frame) {  // 2 s
            world.Step(1.0f / 60.0f);
            closest = std::min(closest, trolley->position().y - hook->position().y);
        }
        EXPECT_GT(closest, 1.0f) << "the hook came within " << closest
                                 << " m of the trolley's height";
    }
}

// The slot poses where the roofs end up are hidden markers. The second house's pose used to
// stay drawn, as a translucent roof, while its zone waited hidden for the first roof, and so
// looked like the target; only the first house's zone may show at start.
TEST(TowerCraneScene, TheRoofLevelShowsOnlyTheFirstHousesZoneAtStart) {
    cw::SceneLibrary library{CW_DEFAULT_DATA_DIR};
    cw::World world;
    world.SetSceneSource(&library);
    Preferences::Instance().SetLevel(9);
    world.LoadScene("GamePlay");
    for (int frame = 0; frame < 60; ++frame) world.Step(1.0f / 60.0f);
    const struct {
        const char* path;
        bool shown;
    } cases[] = {{"Drop1", true}, {"Drop2", false}, {"Rooftop1", false}, {"Rooftop2", false}};
    for (const auto& c : cases) {
        const cw::GameObject* o = world.FindPath(std::string("Levels/Level9/") + c.path);
        ASSERT_NE(o, nullptr) << c.path;
        EXPECT_EQ(o->activeInHierarchy(), c.shown) << c.path;
    }
}
