#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "support/temp_dir.h"

namespace {
std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::set<std::string> wavNames(const std::string& dir) {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().extension() == ".wav") names.insert(e.path().filename().string());
    return names;
}
}  // namespace

// Every shipped clip comes from the generator, and a second run gives the same bytes.
TEST(SoundGenerator, WritesTheCommittedClipsByteForByte) {
    TempDir out;
    const std::string cmd =
        std::string(CW_MAKE_SOUNDS_EXE) + " " + out.path() + " > " + out.file("log.txt");
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    const std::string shipped = std::string(CW_DEFAULT_DATA_DIR) + "/sounds";
    std::set<std::string> made = wavNames(out.path());
    EXPECT_EQ(made, wavNames(shipped)) << "a shipped clip the generator does not make, or back";
    for (const std::string& name : made)
        EXPECT_EQ(readBytes(out.file(name)), readBytes(shipped + "/" + name))
            << name << " differs from the committed clip: run make_sounds again";
}
