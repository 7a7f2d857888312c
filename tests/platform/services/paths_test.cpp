/*
 * Checks how the save directory is chosen from the environment and how the progress file is named
 * inside it. Each case sets both variables, so the result does not depend on the machine running
 * the tests.
 */
#include "platform/services/paths.h"

#include <gtest/gtest.h>

#include "platform/services/scoped_env.h"

namespace cw {
namespace {

struct SaveDirCase {
    const char* name;
    const char* xdgDataHome;  // nullptr: unset
    const char* home;
    const char* expected;
};

class DefaultSaveDirTest : public ::testing::TestWithParam<SaveDirCase> {};

TEST_P(DefaultSaveDirTest, PicksTheFirstUsableBase) {
    const auto& c = GetParam();
    // A nullptr in the case unsets the variable. Both guards put the old values back when the test
    // body ends, so cases cannot affect each other.
    test::ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
    test::ScopedEnv home("HOME", c.home);
    EXPECT_EQ(DefaultSaveDir("example"), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Environments, DefaultSaveDirTest,
    ::testing::Values(SaveDirCase{"XdgDataHome", "/data", "/home/p", "/data/example"},
                      SaveDirCase{"XdgUnset", nullptr, "/home/p", "/home/p/.local/share/example"},
                      SaveDirCase{"XdgEmpty", "", "/home/p", "/home/p/.local/share/example"},
                      // Relative XDG bases are invalid and ignored.
                      SaveDirCase{"XdgRelative", "rel/data", "/home/p",
                                  "/home/p/.local/share/example"},
                      SaveDirCase{"NothingSet", nullptr, nullptr, "./example-data"},
                      SaveDirCase{"BothEmpty", "", "", "./example-data"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SaveFilePath, NamesTheProgressFileInsideTheDirectory) {
    EXPECT_EQ(SaveFilePath("/data/example"), "/data/example/progress.sqlite");
}

}  // namespace
}  // namespace cw
