/*
 * Checks that a type name belongs to one class, first on a table filled by hand, then on the
 * registry holding the engine's types. A clash is not an error when it is added: it is recorded,
 * and the later uniqueness check throws.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/component.h"
#include "platform/core/reflect.h"

using namespace cw;
using ::testing::HasSubstr;

namespace {
TypeInfo named(const char* name, const char* cppName) {
    TypeInfo info;
    info.name = name;
    info.cppName = cppName;
    return info;
}
}  // namespace

TEST(TypeTable, ANameTakenTwiceIsReportedWithBothClassesAndTheFirstKeepsIt) {
    const TypeInfo hook = named("Hook", "Crane::Hook"), other = named("Hook", "Magnet::Hook");
    const TypeInfo winch = named("Winch", "Winch");
    TypeTable table;
    table.Add(hook);
    table.Add(winch);
    table.Add(hook);  // the same type again is no clash
    EXPECT_NO_THROW(table.CheckUnique());

    table.Add(other);
    // The result is compared by address: the table hands back the very TypeInfo it was given, so
    // those objects must outlive it.
    EXPECT_EQ(table.Find("Hook"), &hook);
    ASSERT_EQ(table.Duplicates().size(), 1u);
    try {
        table.CheckUnique();
        FAIL() << "a duplicate passed the check";
    } catch (const std::logic_error& e) {
        EXPECT_THAT(e.what(), HasSubstr("'Hook'"));
        EXPECT_THAT(e.what(), HasSubstr("Crane::Hook"));
        EXPECT_THAT(e.what(), HasSubstr("Magnet::Hook"));
    }
}

TEST(TypeTable, EngineNamesAreTakenOnceAndCarryTheirClass) {
    EXPECT_NO_THROW(TypeRegistry::CheckUnique());
    ASSERT_NE(TypeRegistry::Find("Behaviour"), nullptr);
    EXPECT_EQ(TypeRegistry::Find("Behaviour")->cppName, "cw::Behaviour");
}
