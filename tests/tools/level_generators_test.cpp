#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/json_file.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

const std::string kData = std::string(CW_SOURCE_DIR) + "/data";

// The scripts that write committed files under data/, each run as `script DATA_DIR`.
const char* const kGenerators[] = {"place_levels.py", "place_machine_levels.py",
                                   "place_mobile_levels.py", "place_free_play.py",
                                   "make_lock_image.py"};

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The files a generator reports, one "wrote <path below data/>" line each.
std::vector<std::string> writtenFiles(const std::string& log) {
    std::vector<std::string> files;
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("wrote ", 0) == 0) files.push_back(line.substr(6));
    return files;
}

// Committed JSON files below data/ by the script their "generatedBy" names.
std::map<std::string, std::set<std::string>> ownedFiles() {
    std::map<std::string, std::set<std::string>> owned;
    for (const auto& e : fs::recursive_directory_iterator(kData)) {
        if (!e.is_regular_file() || e.path().extension() != ".json") continue;
        const nlohmann::json j = cw::ReadJsonFile(e.path().string());
        if (j.is_object() && j.contains("generatedBy"))
            owned[j["generatedBy"].get<std::string>()].insert(
                fs::relative(e.path(), kData).generic_string());
    }
    return owned;
}

}  // namespace

// Levels, control panels and the lock picture: each generator, run on a copy of data/, writes
// what is committed, and writes every file that names it as its owner.
TEST(LevelGenerators, WriteTheCommittedFilesByteForByte) {
    TempDir out;
    const std::string data = out.file("data");
    fs::copy(kData, data, fs::copy_options::recursive);
    const auto owned = ownedFiles();
    for (const char* script : kGenerators) {
        SCOPED_TRACE(script);
        const std::string log = out.file(std::string(script) + ".log");
        // -B: no bytecode caches in the source tree.
        const std::string cmd = std::string("'") + CW_PYTHON_EXE + "' -B '" + CW_SOURCE_DIR +
                                "/scripts/" + script + "' '" + data + "' > '" + log + "' 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << readBytes(log);
        const std::vector<std::string> written = writtenFiles(log);
        EXPECT_FALSE(written.empty()) << readBytes(log);
        std::vector<std::string> differing;
        for (const std::string& file : written)
            if (readBytes(data + "/" + file) != readBytes(kData + "/" + file))
                differing.push_back(file);
        if (!differing.empty()) {
            ADD_FAILURE() << differing.front() << " differs from the committed file (of "
                          << differing.size() << " that do): run scripts/" << script
                          << " after changing it, and carry hand edits of its files into it";
        }
        const auto it = owned.find(std::string("scripts/") + script);
        if (it == owned.end()) continue;
        for (const std::string& file : it->second)
            EXPECT_NE(std::find(written.begin(), written.end(), file), written.end())
                << file << " names scripts/" << script << " as its owner, which did not write it";
    }
    for (const auto& [owner, files] : owned) {
        const bool run =
            std::any_of(std::begin(kGenerators), std::end(kGenerators),
                        [&](const char* s) { return owner == std::string("scripts/") + s; });
        EXPECT_TRUE(run) << *files.begin() << " names " << owner
                         << ", which this test does not run";
    }
    // Nothing else changed: no file the generators wrote without saying so.
    for (const auto& e : fs::recursive_directory_iterator(data)) {
        if (!e.is_regular_file()) continue;
        const std::string file = fs::relative(e.path(), data).generic_string();
        ASSERT_EQ(readBytes(e.path().string()), readBytes(kData + "/" + file))
            << file << " differs from the committed file";
    }
}
