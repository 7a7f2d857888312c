#include "platform/render/font_lookup.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/render/text.h"

namespace cw::render {
namespace {

// The game's font is found through fontconfig, where its package registered it.
TEST(FontLookup, FindsTheInstalledFontFileAndItLoads) {
    const std::string path = FindFontFile("DejaVu Sans:style=Book");
    ASSERT_FALSE(path.empty());
    EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
    std::string error;
    EXPECT_NE(Font::LoadFile(path, &error), nullptr) << error;
}

}  // namespace
}  // namespace cw::render
