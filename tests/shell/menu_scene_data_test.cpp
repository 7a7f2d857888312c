#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "autoplay/pilot.h"
#include "platform/core/json_file.h"
#include "platform/scene/scene_library.h"

// The per-level data must follow the play scene's level list: one spawn point, briefing, level
// file, level-list button and pilot per level, in level order.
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
        if (o.value("name", "") != path.substr(0, slash)) continue;
        if (slash == std::string::npos) return &o;
        return o.contains("children") ? findObject(o["children"], path.substr(slash + 1)) : nullptr;
    }
    return nullptr;
}

// The level a level-list button selects: the argument of its one click binding, or -1 when it
// is missing or bound otherwise.
int selectedLevel(const cw::Json& menu, const std::string& path) {
    const cw::Json* button = findObject(menu, path);
    if (!button || !button->contains("components")) return -1;
    for (const auto& c : (*button)["components"]) {
        if (c["type"] != "Button") continue;
        if (!c.contains("onClick") || c["onClick"].size() != 1) return -1;
        const cw::Json& click = c["onClick"][0];
        if (click.value("op", "") != "btnSelectLevel") return -1;
        return click.value("arg", -1);
    }
    return -1;
}

// The per-level arrays of the shipped data, element n - 1 for level n.
struct LevelArrays {
    cw::Json levels;      // GamePlay: LevelManager.Levels
    cw::Json spawns;      // GamePlay: LevelManager.playerSpawns
    cw::Json missions;    // GamePlay: MissionUI.missions
    cw::Json includes;    // GamePlay: the children of Levels, one level file each
    cw::Json buttons;     // MainMenu: LevelSelection.levels
    cw::Json menu, play;  // both scenes' objects
};

LevelArrays shippedLevelArrays() {
    const std::string scenes = std::string(CW_DEFAULT_DATA_DIR) + "/scenes/";
    LevelArrays a;
    a.menu = cw::ReadJsonFile(scenes + "MainMenu.json")["objects"];
    a.play = cw::ReadJsonFile(scenes + "GamePlay.json")["objects"];
    const cw::Json* levelManager = findComponent(a.play, "LevelManager");
    const cw::Json* missionUi = findComponent(a.play, "MissionUI");
    const cw::Json* levelSelection = findComponent(a.menu, "LevelSelection");
    const cw::Json* groups = findObject(a.play, "Levels");
    if (!levelManager || !missionUi || !levelSelection || !groups) return a;
    a.levels = (*levelManager)["Levels"];
    a.spawns = (*levelManager)["playerSpawns"];
    a.missions = (*missionUi)["missions"];
    a.includes = (*groups)["children"];
    a.buttons = (*levelSelection)["levels"];
    return a;
}

}  // namespace

// The play scene, the level files, the level list and the pilots each keep one entry per
// level; a level added to one and not the others, or two swapped, fails here by name.
TEST(LevelData, EveryPerLevelArrayHasOneEntryPerLevelInLevelOrder) {
    const LevelArrays a = shippedLevelArrays();
    ASSERT_TRUE(a.levels.is_array() && !a.levels.empty()) << "GamePlay: no LevelManager.Levels";
    const size_t count = a.levels.size();
    const struct {
        const char* name;
        const cw::Json& array;
    } arrays[] = {{"GamePlay: LevelManager.playerSpawns", a.spawns},
                  {"GamePlay: MissionUI.missions", a.missions},
                  {"GamePlay: the level files included under Levels", a.includes},
                  {"MainMenu: LevelSelection.levels (the level list's buttons)", a.buttons}};
    for (const auto& each : arrays)
        EXPECT_EQ(each.array.size(), count) << each.name << " has " << each.array.size()
                                            << " entries, LevelManager.Levels " << count;

    const std::string levelsDir = std::string(CW_DEFAULT_DATA_DIR) + "/";
    for (size_t i = 0; i < count; ++i) {
        const int n = static_cast<int>(i) + 1;
        const std::string level = "level " + std::to_string(n) + ": ";
        const std::string group = "Level" + std::to_string(n);
        EXPECT_EQ(a.levels[i], "Levels/" + group) << level << "LevelManager.Levels[" << i << "]";
        if (i < a.includes.size()) {
            // Level files are numbered in two digits: levels/07-truck-and-crane.json.
            const std::string number = (n < 10 ? "0" : "") + std::to_string(n);
            const std::string file = a.includes[i].value("include", "");
            EXPECT_EQ(file.rfind("levels/" + number + "-", 0), 0u)
                << level << "Levels' child " << i << " includes '" << file << "'";
            if (!file.empty()) {
                EXPECT_EQ(cw::ReadJsonFile(levelsDir + file).value("name", ""), group)
                    << level << file << " names its group otherwise";
            }
        }
        if (i < a.spawns.size()) {
            EXPECT_EQ(a.spawns[i], "Spawns/Spawn" + std::to_string(n))
                << level << "LevelManager.playerSpawns[" << i << "]";
            EXPECT_NE(findObject(a.play, a.spawns[i].get<std::string>()), nullptr)
                << level << "LevelManager.playerSpawns[" << i << "] names no object";
        }
        if (i < a.missions.size()) {
            EXPECT_FALSE(a.missions[i].get<std::string>().empty())
                << level << "MissionUI.missions[" << i << "] is empty";
        }
        if (i < a.buttons.size()) {
            const std::string path = a.buttons[i].get<std::string>();
            EXPECT_EQ(path, "Canvas/panelLevel/Levels/btnLevel" + std::to_string(n))
                << level << "LevelSelection.levels[" << i << "]";
            EXPECT_EQ(selectedLevel(a.menu, path), n)
                << level << "the button " << path << " does not select it";
        }
        EXPECT_NE(autoplay::MakePilot(n), nullptr) << level << "autoplay::MakePilot has no pilot";
    }
    EXPECT_EQ(autoplay::MakePilot(static_cast<int>(count) + 1), nullptr)
        << "autoplay::MakePilot has a pilot for level " << count + 1 << ", past the last level";
}

TEST(MenuSceneData, LevelListLaysItsButtonsOutPageByPage) {
    // So any number of levels has room.
    EXPECT_NE(findComponent(shippedLevelArrays().menu, "LevelPages"), nullptr);
}

namespace {

// A child's box in its tile's units, from the centre-anchored rectangle the scene data gives it.
struct Box {
    float left, bottom, right, top;
};

Box childBox(const cw::Json& tile, const std::string& name) {
    const cw::Json* child = findObject(tile["children"], name);
    if (!child) return {0, 0, 0, 0};
    for (const auto& c : (*child)["components"]) {
        if (c["type"] != "RectTransform") continue;
        const float x = c["anchoredPosition"][0], y = c["anchoredPosition"][1];
        const float w = c["sizeDelta"][0], h = c["sizeDelta"][1];
        return {x - w / 2, y - h / 2, x + w / 2, y + h / 2};
    }
    return {0, 0, 0, 0};
}

bool overlap(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

std::string childText(const cw::Json& tile, const std::string& name) {
    if (const cw::Json* child = findObject(tile["children"], name))
        for (const auto& c : (*child)["components"])
            if (c["type"] == "Text" || c["type"] == "Image")
                return c.value(c["type"] == "Text" ? "text" : "sprite", "");
    return "";
}

}  // namespace

// Each tile shows a picture of its level's machine: a PNG that ships, inside the tile and clear
// of the number, the machine's name, the stars and the lock. Tiles naming one machine show one
// picture, and two machines never share one (a copied tile left with the wrong picture).
TEST(MenuSceneData, EveryLevelTileShowsAShippedPictureOfItsMachine) {
    const LevelArrays a = shippedLevelArrays();
    ASSERT_FALSE(a.buttons.empty());
    std::map<std::string, std::string> pictureOf, machineOf;
    for (size_t i = 0; i < a.buttons.size(); ++i) {
        const std::string path = a.buttons[i].get<std::string>();
        SCOPED_TRACE(path);
        const cw::Json* tile = findObject(a.menu, path);
        ASSERT_NE(tile, nullptr);
        const std::string sprite = childText(*tile, "Picture");
        ASSERT_FALSE(sprite.empty()) << "no Picture with a sprite";
        std::ifstream png(std::string(CW_DEFAULT_DATA_DIR) + "/" + sprite, std::ios::binary);
        char signature[8] = {};
        png.read(signature, sizeof signature);
        EXPECT_EQ(std::string(signature, 8), std::string("\x89PNG\r\n\x1a\n", 8))
            << sprite << " is not a shipped PNG";

        Box tileBox{0, 0, 0, 0};
        for (const auto& c : (*tile)["components"])
            if (c["type"] == "RectTransform") {
                const float w = c["sizeDelta"][0], h = c["sizeDelta"][1];
                tileBox = {-w / 2, -h / 2, w / 2, h / 2};
            }
        const Box picture = childBox(*tile, "Picture");
        EXPECT_TRUE(picture.left >= tileBox.left && picture.right <= tileBox.right &&
                    picture.bottom >= tileBox.bottom && picture.top <= tileBox.top)
            << "the picture reaches out of its tile";
        for (const char* other : {"Text", "Machine", "Stars", "lock"})
            EXPECT_FALSE(overlap(picture, childBox(*tile, other)))
                << "the picture covers " << other;

        const std::string machine = childText(*tile, "Machine");
        EXPECT_EQ(pictureOf.emplace(machine, sprite).first->second, sprite)
            << "\"" << machine << "\" shows another picture elsewhere";
        EXPECT_EQ(machineOf.emplace(sprite, machine).first->second, machine)
            << sprite << " shows two machines";
    }
}
