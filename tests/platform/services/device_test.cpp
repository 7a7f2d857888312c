/*
 * Checks what Device reports about the build and the machine, how overrides replace those facts,
 * and how the unique id is kept on disk. Device's calls are static, so the fixture enters a
 * Context of its own for each test.
 */
#include "platform/services/device.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/context.h"
#include "support/temp_dir.h"

namespace cw {
namespace {

using ::testing::MatchesRegex;
using ::testing::StartsWith;

class DeviceTest : public ::testing::Test {
protected:
    // Must be declared before the scope: members are destroyed in reverse order, so the scope ends
    // while its session still exists.
    Context session;
    Context::Scope inSession{session};
    TempDir dir_;
};

TEST_F(DeviceTest, ReportsTheBuildAndTheMachine) {
    EXPECT_EQ(Device::Version(), CW_VERSION);
    EXPECT_EQ(Device::Identifier(), "");
    Device::SetIdentifier("com.example.game");
    EXPECT_EQ(Device::Identifier(), "com.example.game");
    EXPECT_EQ(Device::Platform(), "Linux");
    EXPECT_THAT(Device::OperatingSystem(), StartsWith("Linux "));
    EXPECT_GT(Device::SystemMemoryMB(), 0);
}

TEST_F(DeviceTest, OverridesMergeAndReset) {
    std::string realOs = Device::OperatingSystem();
    Device::Override({.operatingSystem = "Android OS 8.1.0 / API-27"});
    // Sets only the memory size and must leave the system name from the call before in place. A
    // field not named in the call means no change, not a reset.
    Device::Override({.systemMemoryMB = 1023});
    EXPECT_EQ(Device::OperatingSystem(), "Android OS 8.1.0 / API-27");
    EXPECT_EQ(Device::SystemMemoryMB(), 1023);
    EXPECT_EQ(Device::Platform(), "Linux");

    Device::Override(
        {.version = "9.9", .identifier = "com.other", .platform = "Android", .uniqueId = "fixed"});
    EXPECT_EQ(Device::Version(), "9.9");
    EXPECT_EQ(Device::Identifier(), "com.other");
    EXPECT_EQ(Device::Platform(), "Android");
    EXPECT_EQ(Device::UniqueId(), "fixed");
    EXPECT_EQ(Device::SystemMemoryMB(), 1023);

    Device::ResetOverrides();
    EXPECT_EQ(Device::OperatingSystem(), realOs);
    EXPECT_EQ(Device::Version(), CW_VERSION);
}

TEST_F(DeviceTest, UniqueIdIsMadeOnceAndKeptInTheSaveDir) {
    Device::SetSaveDir(dir_.file("save"));
    std::string id = Device::UniqueId();
    EXPECT_THAT(id, MatchesRegex("[0-9a-f]{32}"));

    Device::SetSaveDir(dir_.file("save"));  // as a later run would
    EXPECT_EQ(Device::UniqueId(), id);

    Device::SetSaveDir(dir_.file("elsewhere"));
    EXPECT_NE(Device::UniqueId(), id);
}

TEST_F(DeviceTest, UnreadableIdFileIsReplaced) {
    // The id is kept in a file called device-id in the save directory. Content that is not a valid
    // id is replaced, and the new id must then be read back the second time.
    std::ofstream(dir_.file("device-id")) << "not an id\n";
    Device::SetSaveDir(dir_.path());
    std::string id = Device::UniqueId();
    EXPECT_THAT(id, MatchesRegex("[0-9a-f]{32}"));
    Device::SetSaveDir(dir_.path());
    EXPECT_EQ(Device::UniqueId(), id);
}

TEST_F(DeviceTest, UniqueIdIsStableForTheRunWhenItCannotBeKept) {
    std::ofstream(dir_.file("file")) << "x";
    // "file" is a plain file, so no directory can be made beneath it and the id cannot be saved.
    Device::SetSaveDir(dir_.file("file/save"));
    std::string id = Device::UniqueId();
    EXPECT_THAT(id, MatchesRegex("[0-9a-f]{32}"));
    EXPECT_EQ(Device::UniqueId(), id);
}

}  // namespace
}  // namespace cw
