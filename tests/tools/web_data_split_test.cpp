#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "platform/core/json_file.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

// web/pack_data.py: the browser build's data folder split into the start files (preloaded with
// the page), menus.data and play.data (fetched after it starts).
namespace {

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Runs the split of `data` into out/stage and out/web; gives the script's exit status.
int Pack(const TempDir& out, const std::string& data) {
    const std::string cmd = std::string("'") + CW_PYTHON_EXE + "' -B '" + CW_SOURCE_DIR +
                            "/web/pack_data.py' '" + data + "' '" + out.file("stage") + "' '" +
                            out.file("web") + "' > '" + out.file("log") + "' 2>&1";
    return std::system(cmd.c_str());
}

// A small data folder: the first scene plays a sound; the menu shows a model through a
// template; play has a model and a sound of its own and shares the menu's model.
void WriteSmallData(const TempDir& dir) {
    dir.write("data/build.json", R"({"scenes": ["Boot", "Menu", "GamePlay"]})");
    dir.write("data/scenes/Boot.json", R"({"objects": [{"clip": "sounds/boot.wav"}]})");
    dir.write("data/sounds/boot.wav", "boot");
    dir.write("data/scenes/Menu.json", R"({"objects": [{"prefab": "crane"}, {"name": "Canvas"}]})");
    dir.write("data/prefabs/crane.json", R"({"model": {"file": "models/crane.glb"}})");
    dir.write("data/scenes/GamePlay.json",
              R"({"objects": [{"include": "levels/01.json"}, {"prefab": "crane"}]})");
    dir.write("data/levels/01.json",
              R"({"model": {"file": "models/truck.glb"}, "clip": "sounds/horn.wav"})");
    dir.write("data/models/crane.glb", "crane model");
    dir.write("data/models/truck.glb", "truck model");
    dir.write("data/sounds/horn.wav", "horn");
    dir.write("data/sounds/unused.wav", "named by nothing");
}

}  // namespace

// The files a package's list names below data/.
std::set<std::string> Listed(const TempDir& out, const std::string& package) {
    std::set<std::string> names;
    const nlohmann::json index = cw::ReadJsonFile(out.file("web/" + package + ".json"));
    for (const auto& f : index["files"]) names.insert(f["path"].get<std::string>().substr(6));
    return names;
}

// Every file of the real data folder but the translations' sources (the game reads their
// compiled catalogs) lands exactly once, byte for byte: in the start folder or at its place in
// menus.data or play.data. The menu's backdrop models come with the menus.
TEST(WebDataSplit, KeepsEveryFileOfTheDataFolderOnce) {
    TempDir out;
    const fs::path data = fs::path(CW_SOURCE_DIR) / "data";
    ASSERT_EQ(Pack(out, data.string()), 0) << readBytes(out.file("log"));
    std::set<std::string> seen;
    for (const std::string package : {"menus", "play"}) {
        SCOPED_TRACE(package);
        const nlohmann::json index = cw::ReadJsonFile(out.file("web/" + package + ".json"));
        const std::string blob = readBytes(out.file("web/" + package + ".data"));
        EXPECT_FALSE(index["files"].empty());
        for (const auto& f : index["files"]) {
            const std::string path = f["path"].get<std::string>();
            ASSERT_EQ(path.rfind("/data/", 0), 0u) << path;
            const std::string name = path.substr(6);
            const size_t start = f["start"], end = f["end"];
            ASSERT_LE(start, end);
            ASSERT_LE(end, blob.size());
            EXPECT_EQ(blob.substr(start, end - start), readBytes(data / name)) << name;
            EXPECT_FALSE(fs::exists(out.file("stage/start/" + name))) << name << " is in two";
            EXPECT_TRUE(seen.insert(name).second) << name << " is in two";
        }
    }
    for (const auto& e : fs::recursive_directory_iterator(out.file("stage/start"))) {
        if (!e.is_regular_file()) continue;
        const std::string name = fs::relative(e.path(), out.file("stage/start")).generic_string();
        EXPECT_EQ(readBytes(e.path()), readBytes(data / name)) << name;
        EXPECT_TRUE(seen.insert(name).second) << name << " is in two";
    }
    for (const auto& e : fs::recursive_directory_iterator(data)) {
        const std::string name = fs::relative(e.path(), data).generic_string();
        if (!e.is_regular_file() || name.rfind("i18n/", 0) == 0) continue;
        EXPECT_TRUE(seen.count(name)) << name << " is in none";
    }
    EXPECT_TRUE(Listed(out, "menus").count("models/tower_crane.glb"));
}

// What the first scene reaches starts with the page, what the other opening scenes reach
// (through templates) comes with the menus, what only play needs waits, and a file nothing
// names is not lost. Run again with nothing changed, the split rewrites nothing; a play file
// changed does not touch the start stamp (no relink of the page), a start file changed does, and a
// start file deleted leaves the start folder.
TEST(WebDataSplit, StartsWithWhatTheOpeningScenesNameAndRewritesOnlyWhatChanged) {
    TempDir dir;
    WriteSmallData(dir);
    const std::string data = dir.file("data");
    ASSERT_EQ(Pack(dir, data), 0) << readBytes(dir.file("log"));
    EXPECT_TRUE(fs::exists(dir.file("stage/start/sounds/boot.wav")));
    EXPECT_TRUE(fs::exists(dir.file("stage/start/levels/01.json")));
    EXPECT_TRUE(fs::exists(dir.file("stage/start/scenes/GamePlay.json")));
    EXPECT_FALSE(fs::exists(dir.file("stage/start/models/crane.glb")));
    EXPECT_EQ(Listed(dir, "menus"), (std::set<std::string>{"models/crane.glb"}));
    EXPECT_EQ(Listed(dir, "play"),
              (std::set<std::string>{"models/truck.glb", "sounds/horn.wav", "sounds/unused.wav"}));

    const auto stamp = dir.file("stage/start.stamp");
    const auto blob = dir.file("web/play.data");
    // Back-dated, so any rewrite shows whatever the clock's resolution.
    const auto past = fs::file_time_type::clock::now() - std::chrono::hours(1);
    const auto menus = dir.file("web/menus.data");
    const auto boot = dir.file("stage/start/sounds/boot.wav");
    for (const auto& f : {stamp, blob, menus, boot}) fs::last_write_time(f, past);
    ASSERT_EQ(Pack(dir, data), 0) << readBytes(dir.file("log"));
    for (const auto& f : {stamp, blob, menus, boot}) EXPECT_EQ(fs::last_write_time(f), past) << f;

    dir.write("data/models/truck.glb", "truck model, repainted");
    ASSERT_EQ(Pack(dir, data), 0) << readBytes(dir.file("log"));
    EXPECT_EQ(fs::last_write_time(stamp), past);
    EXPECT_NE(readBytes(blob).find("repainted"), std::string::npos);

    dir.write("data/sounds/boot.wav", "boot, louder");
    ASSERT_EQ(Pack(dir, data), 0) << readBytes(dir.file("log"));
    EXPECT_NE(fs::last_write_time(stamp), past);
    EXPECT_EQ(readBytes(boot), "boot, louder");

    fs::remove(dir.file("data/levels/01.json"));
    ASSERT_EQ(Pack(dir, data), 0) << readBytes(dir.file("log"));
    EXPECT_FALSE(fs::exists(dir.file("stage/start/levels/01.json")));
}
