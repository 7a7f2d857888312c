#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/temp_dir.h"

namespace {

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

const std::string kFixture = std::string(CW_TEST_DATA_DIR) + "/models/hierarchy.glb";

}  // namespace

// Models in data/models, ground and surface pictures in data/textures, the level list's
// machine pictures in data/images/machines.
TEST(ModelGenerator, WritesTheCommittedFilesByteForByte) {
    TempDir out;
    std::filesystem::create_directories(out.file("data"));
    std::filesystem::create_directories(out.file("tests"));
    std::filesystem::create_directories(out.file("textures"));
    const std::string cmd = std::string(CW_MAKE_MODELS_EXE) + " " + out.file("data") + " " +
                            out.file("tests") + " > " + out.file("log.txt");
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    for (const auto& [written, committed] : {std::pair<std::string, std::string>{"data", "models"},
                                             {"textures", "textures"},
                                             {"images/machines", "images/machines"}}) {
        SCOPED_TRACE(committed);
        int files = 0;
        for (const auto& e : std::filesystem::directory_iterator(out.file(written))) {
            const std::string name = e.path().filename().string();
            EXPECT_EQ(readBytes(e.path().string()),
                      readBytes(std::string(CW_DEFAULT_DATA_DIR) + "/" + committed + "/" + name))
                << name << " differs from the committed file: run make_models again";
            ++files;
        }
        EXPECT_GT(files, 0);
    }
    EXPECT_EQ(readBytes(out.file("tests/hierarchy.glb")), readBytes(kFixture));
}
