#include <gtest/gtest.h>

#include <string>

#include "platform/scene/scene_library.h"

// The level list is scene data that must follow the play scene: one button per level, each
// starting its own level.
namespace {

const cw::Json* findComponent(const cw::Json& objects, const std::string& type) {
    for (const auto& o : objects) {
        if (o.contains("components"))
            for (const auto& c : o["components"])
                if (c["type"] == type) return &c;
        if (o.contains("children"))
            if (const cw::Json* inChild = findComponent(o["children"], type)) return inChild;
    }
    return nullptr;
}

const cw::Json* findObject(const cw::Json& objects, const std::string& path) {
    const size_t slash = path.find('/');
    for (const auto& o : objects) {
        if (o["name"] != path.substr(0, slash)) continue;
        if (slash == std::string::npos) return &o;
        return o.contains("children") ? findObject(o["children"], path.substr(slash + 1)) : nullptr;
    }
    return nullptr;
}

}  // namespace

TEST(MenuSceneData, LevelListHasOneButtonPerPlayLevelBoundToItsNumber) {
    const std::string scenes = std::string(CW_DEFAULT_DATA_DIR) + "/scenes/";
    const cw::Json menu = cw::ReadJsonFile(scenes + "MainMenu.json")["objects"];
    const cw::Json play = cw::ReadJsonFile(scenes + "GamePlay.json")["objects"];
    const cw::Json* levelManager = findComponent(play, "LevelManager");
    const cw::Json* levelSelection = findComponent(menu, "LevelSelection");
    ASSERT_NE(levelManager, nullptr);
    ASSERT_NE(levelSelection, nullptr);
    // The list lays its buttons out page by page, so any number of levels has room.
    EXPECT_NE(findComponent(menu, "LevelPages"), nullptr);
    const auto& buttons = (*levelSelection)["levels"];
    ASSERT_EQ(buttons.size(), (*levelManager)["Levels"].size());
    for (size_t i = 0; i < buttons.size(); ++i) {
        const cw::Json* button = findObject(menu, buttons[i].get<std::string>());
        ASSERT_NE(button, nullptr) << buttons[i];
        const cw::Json* click = nullptr;
        for (const auto& c : (*button)["components"])
            if (c["type"] == "Button") click = &c;
        ASSERT_NE(click, nullptr) << buttons[i];
        ASSERT_EQ((*click)["onClick"].size(), 1u) << buttons[i];
        EXPECT_EQ((*click)["onClick"][0]["op"], "btnSelectLevel");
        EXPECT_EQ((*click)["onClick"][0]["arg"], static_cast<int>(i) + 1) << buttons[i];
    }
}
